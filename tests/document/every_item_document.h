#pragma once

#include <QImage>
#include <QString>

class qcDocument;

// A document with every kind of item and setting the document file stores, for the file's tests: unit
// millimetres, other margins, an application name with quotes; the every-page and first-page headers and the
// last-page footer shown; absolute and flowing format blocks with and without borders; a template of
// AddTemplateBlock (ItemType 2) and three of CreateColumns (ItemType 1) with a row of cells; text blocks with
// the template's border sides (99) and none (0); an opaque and a translucent picture, a bank of two pictures
// and items that show them; texts that are empty, end with CR LF, hold empty lines, a lone CR and a lone LF,
// lines that read "</TextContent>" and "\</TextContent>", accents, an escaped "<" and an emoji; a key that
// is a number with a comma.
void buildEveryItemDocument(qcDocument& doc);

// The texts the document's blocks hold, each one of the cases above.
QStringList everyKindOfText();

// Small pictures: opaque (written as BMP) and translucent (PNG), each with a pattern of its own.
QImage opaqueImage(int width, int height, int seed);
QImage translucentImage(int width, int height, int seed);
