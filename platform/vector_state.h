#pragma once

// Qt's raster painting (a widget's background, an image filled, a line drawn) runs AVX code that leaves the upper
// halves of the vector registers in use. Until something clears them, the SSE code of the libraries built for older
// processors (zlib's deflate in the PDF writer, most of Qt) runs several times slower on processors that make such
// code wait on those halves: a print run whose progress dialog repainted between pages took 8 % longer that way.
// Clears them; does nothing on processors without AVX or off x86.
void clearUpperVectorState();
