#pragma once

class qcFormatBlock;

// The look both kinds of report table share (the grid copies and the tabular reports): every cell framed by a
// thin black line on its four sides, heading cells bold on a light grey ground, a heading too wide for its
// column printed in a smaller size until it fits.
namespace table_look {

void styleHeadingTemplate(qcFormatBlock& heading);
void frameDataTemplate(qcFormatBlock& data);

} // namespace table_look
