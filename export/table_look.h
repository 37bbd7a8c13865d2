#pragma once

class qcFormatBlock;

// The look both kinds of report table share (the grid copies and the tabular reports): every cell framed by a
// thin black line on its four sides, heading cells bold on a light grey ground.
namespace table_look {

void styleHeadingTemplate(qcFormatBlock& heading);
void frameDataTemplate(qcFormatBlock& data);

} // namespace table_look
