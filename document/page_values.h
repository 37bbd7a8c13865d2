#pragma once

#include <QString>
#include <cstdint>

class PrinterDevice;

// The page values the whole print side shares: every document and every printer object reads and
// writes these same ones, so a document laid out after another inherits its unit and flags. The
// document copies its own margins in before each layout, which is what keeps two documents apart.
// Lengths are twips (1440 per inch) in single precision; flags are plain bools here, the -1/0 form
// only appears where a value is written to a file.
struct PageValues {
    float PageWidthTwip = 0;  // the whole sheet as the printer gives it (its ScaleWidth)
    float PageHeightTwip = 0; // its ScaleHeight
    float AvailWidthTwip = 0; // page less the left and right margins
    float AvailHeightTwip = 0;
    float MarginLeftTwip = 0;
    float MarginRightTwip = 0;
    float MarginTopTwip = 0;
    float MarginBottomTwip = 0;
    float HeaderHeightTwip = 0; // header of the page being prepared, 0 when none
    float FooterHeightTwip = 0;
    float BodyHeightTwip = 0;    // room left for items on that page
    bool LayoutDirty = false;    // the document must be paginated again
    bool PrinterDirty = false;   // printer or paper changed since the last pagination: measure everything again
    int32_t DocScaleMode = 0;    // unit of every public length; 0 until the first document sets twips
    int32_t CurOrientation = 0;  // 1 portrait, 2 landscape, kept by the printer object
    QString TempFolder;          // ends in '/'; the document file's temporary parts go there
    bool PrintCancelled = false; // the progress dialog's Cancel: the page loop returns at its next yield
    bool Printing = false;       // a print run is under way: long loops yield to window events
};

PageValues& pageValues();
// Back to the starting values, as when the program starts; tests call it before each case.
void resetPageValues();

// The printer the print side lays out and prints on, the device those values describe. main() (app/main.cpp)
// installs the program's printer at start (printing/engine/sheet_printer.h); until then, and after setPrinter(nullptr),
// a paper printer measuring with the real fonts at 600 dpi stands in.
PrinterDevice& printer();
void setPrinter(PrinterDevice* device); // not owned; nullptr restores the stand-in

// A length given in the document's unit of the moment, in twips, and back. Every public length of the
// items passes through these, so changing DocScaleMode changes how later arguments are read while
// stored twips stay as they are.
float docToTwips(float length);
float twipsToDoc(float twips);
