// The document's own start, reset and release, and its page side: paper, margins, unit and printable area.
#include "document/qcDocument.h"

#include "document/draw_target.h"
#include "document/image_bank.h"
#include "document/integer16.h"
#include "document/page_values.h"
#include "document/units.h"
#include "platform/vb_error.h"

namespace {

constexpr float kStartingMargin = 567; // 1 cm

// Printer steps whose failure the document passes over: the value they would set keeps what it had.
template <class Step> void ignoringPrinterFailure(Step step) {
    try {
        step();
    } catch (const VbError&) {
        // A printer that does not answer or refuses a paper leaves the document as it was; it still works.
    }
}

} // namespace

qcDocument::qcDocument() {
    InitDocument();
}

qcDocument::~qcDocument() {
    ReleaseDocument();
}

// Making the ten header and footer blocks goes through their setters, which raise LayoutDirty: the flags are
// program-wide and belong to whatever document was laid out last, so they are put back as they were.
void qcDocument::InitDocument() {
    const bool layoutDirty = pageValues().LayoutDirty;
    const bool printerDirty = pageValues().PrinterDirty;
    m_documentItems = std::make_shared<qcolDocItems>();
    m_absoluteItems = std::make_shared<qcolDocItems>();
    m_templates = std::make_shared<qcolDocItems>();
    m_headFoot = std::make_shared<qcolDocItems>();
    m_imageBank = std::make_shared<::ImageBank>();
    pageValues().DocScaleMode = scale_mode::kTwips;
    ignoringPrinterFailure([this] { m_paperSize = printer().paperSize(); });
    m_marginLeft = m_marginRight = m_marginTop = m_marginBottom = kStartingMargin;
    m_pageCount = 1;
    m_pageTable.clear();
    ignoringPrinterFailure([this] { CalcPrintArea(); });
    CreateHeadFoot();
    pageValues().LayoutDirty = layoutDirty;
    pageValues().PrinterDirty = printerDirty;
}

void qcDocument::ReleaseDocument() {
    m_documentItems.reset();
    m_absoluteItems.reset();
    m_templates.reset();
    m_lastRow = {};
    m_cellTexts.clear();
    m_headFoot.reset();
    m_imageBank.reset();
    m_headerShown.fill(false);
    m_footerShown.fill(false);
    m_pageTable.clear();
}

// A reset from a window message in the middle of a layout leaves that layout working on the items it began with
// (it keeps them alive), and asks for the next layout, of the emptied document.
void qcDocument::Reset() {
    ReleaseDocument();
    InitDocument();
    m_title.clear();
    m_fileTitle.clear();
    if (m_paginating) pageValues().LayoutDirty = true;
}

void qcDocument::CalcPrintArea() {
    PageValues& values = pageValues();
    const PrinterDevice& device = printer();
    // Two corrections at most: 5 % margins on both sides always leave 90 % of the paper.
    for (int pass = 0; pass < 3; ++pass) {
        values.PageWidthTwip = device.scaleWidth();
        values.PageHeightTwip = device.scaleHeight();
        values.MarginLeftTwip = m_marginLeft;
        values.MarginRightTwip = m_marginRight;
        values.MarginTopTwip = m_marginTop;
        values.MarginBottomTwip = m_marginBottom;
        values.AvailWidthTwip = values.PageWidthTwip - values.MarginLeftTwip - values.MarginRightTwip;
        values.AvailHeightTwip = values.PageHeightTwip - values.MarginTopTwip - values.MarginBottomTwip;
        if (values.AvailWidthTwip < 0) {
            m_marginLeft = m_marginRight = values.PageWidthTwip * 5 / 100;
        } else if (values.AvailHeightTwip < 0) {
            m_marginTop = m_marginBottom = values.PageHeightTwip * 5 / 100;
        } else {
            return;
        }
    }
}

void qcDocument::applyOrientation(int32_t orientation) {
    pageValues().CurOrientation = orientation;
    ignoringPrinterFailure([orientation] { printer().setOrientation(orientation); });
}

void qcDocument::ApplyPageSize() {
    PageValues& values = pageValues();
    values.LayoutDirty = true;
    values.PrinterDirty = true;
    ignoringPrinterFailure([this] { printer().setPaperSize(toInteger16(m_paperSize)); });
    ignoringPrinterFailure([&values] {
        values.PageWidthTwip = printer().scaleWidth();
        values.PageHeightTwip = printer().scaleHeight();
    });
    values.AvailWidthTwip = values.PageWidthTwip - values.MarginLeftTwip - values.MarginRightTwip;
    values.AvailHeightTwip = values.PageHeightTwip - values.MarginTopTwip - values.MarginBottomTwip;
}

void qcDocument::RefreshPageSize() {
    const float originalWidth = pageValues().AvailWidthTwip;
    m_paperSize = printer().paperSize();
    ApplyPageSize();
    AdjustHorizontal(originalWidth, false);
}

void qcDocument::setPageSize(int32_t value) {
    if (value == m_paperSize) return;
    m_paperSize = value;
    ApplyPageSize();
}

float qcDocument::AvailableWidth() {
    CalcPrintArea();
    return twipsToDoc(pageValues().AvailWidthTwip);
}

float qcDocument::AvailableHeight() {
    CalcPrintArea();
    return twipsToDoc(pageValues().AvailHeightTwip);
}

namespace {

void storeMargin(float& stored, float& programWide, float value) {
    stored = docToTwips(value);
    programWide = stored;
    pageValues().LayoutDirty = true;
}

} // namespace

float qcDocument::MarginLeft() const {
    return twipsToDoc(m_marginLeft);
}

void qcDocument::setMarginLeft(float value) {
    storeMargin(m_marginLeft, pageValues().MarginLeftTwip, value);
}

float qcDocument::MarginRight() const {
    return twipsToDoc(m_marginRight);
}

void qcDocument::setMarginRight(float value) {
    storeMargin(m_marginRight, pageValues().MarginRightTwip, value);
}

float qcDocument::MarginTop() const {
    return twipsToDoc(m_marginTop);
}

void qcDocument::setMarginTop(float value) {
    storeMargin(m_marginTop, pageValues().MarginTopTwip, value);
}

float qcDocument::MarginBottom() const {
    return twipsToDoc(m_marginBottom);
}

void qcDocument::setMarginBottom(float value) {
    storeMargin(m_marginBottom, pageValues().MarginBottomTwip, value);
}

int32_t qcDocument::ScaleMode() const {
    return pageValues().DocScaleMode;
}

void qcDocument::setScaleMode(int32_t value) {
    if (value != pageValues().DocScaleMode) pageValues().DocScaleMode = value;
}
