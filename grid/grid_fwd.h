#pragma once

// The grid's own types as its public face names them, without their definitions: a header that only passes
// them on includes this one, and the code that builds or reads them includes their own headers.

#include <memory>

class QImage;
struct GridFont;
struct GridSortOrder;
class GridImageList;
class PropertyBag;

// The objects a host shares with the grid are held by reference: a host that changes one afterwards changes
// what the grid draws with.
using GridFontRef = std::shared_ptr<GridFont>;
using GridImageListRef = std::shared_ptr<GridImageList>;
// A picture drawn scaled into a cell.
using GridPicture = std::shared_ptr<QImage>;
