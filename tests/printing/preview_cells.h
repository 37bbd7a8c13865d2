#pragma once

#include "printing/engine/preview_picture.h"

#include <QImage>
#include <QSize>
#include <QStringList>
#include <vector>

// A preview page that keeps what it draws apart from its pixels: each text with its font and colour, and each
// rule, in page twips. Drawn again layer by layer, the texts tell which pixels of a shown page are theirs.
class RecordedPreviewPage : public PreviewPicture {
public:
    RecordedPreviewPage();

    struct Text {
        float x = 0;
        float y = 0;
        QString text;
        FontSpec font;
        int32_t color = 0;
    };
    struct Rule {
        float x1 = 0;
        float y1 = 0;
        float x2 = 0;
        float y2 = 0;
        int32_t color = 0;
        int32_t width = 1;
    };
    struct Box {
        float x1 = 0;
        float y1 = 0;
        float x2 = 0;
        float y2 = 0;
        int32_t color = 0;
    };

    void setPageSize(float widthTwip, float heightTwip) override;
    float widthTwip() const { return m_widthTwip; }
    float heightTwip() const { return m_heightTwip; }
    const std::vector<Text>& texts() const { return m_texts; }
    const std::vector<Rule>& rules() const { return m_rules; }
    const std::vector<Box>& boxes() const { return m_boxes; }

protected:
    void drawText(float x, float y, const QString& text) override;
    void drawLine(float x1, float y1, float x2, float y2, int32_t color) override;
    void drawFilledBox(float x1, float y1, float x2, float y2, int32_t color) override;

private:
    float m_widthTwip = 0;
    float m_heightTwip = 0;
    std::vector<Text> m_texts;
    std::vector<Rule> m_rules;
    std::vector<Box> m_boxes;
};

// The texts of a ruled table on `page` with pixels outside their cell in `shown`, the page as the preview window
// shows it at some zoom: a pixel inked by the text (as the text drawn alone inks it) and dark in `shown`, past the
// pixels of one of the vertical rules that bound the text's cell. A rule one screen pixel wide is wider than the
// cell's inner margin of one printer pixel, so a text that ends against its margin may share the rule's pixels;
// it may not reach beyond them. Each as "text (side, column, row)".
QStringList textsOutsideTheirCells(const RecordedPreviewPage& page, const QImage& shown);
