#pragma once

#include <QList>
#include <QStringView>
#include <functional>
#include <memory>

class QTextBoundaryFinder;

// The pieces text is measured in: lines, and the grapheme clusters that are a layout's characters (an "é"
// written as "e" and a combining accent is one character, as it is when drawn).
namespace text_pieces {

// Split at CR LF, CR or LF; an empty text is one empty line.
QList<QStringView> lines(QStringView text);

// Calls `visit` with each grapheme cluster of `text`, in order.
void forEachGrapheme(QStringView text, const std::function<void(QStringView)>& visit);
qsizetype graphemeCount(QStringView text);

// Steps through a text grapheme by grapheme from any offset, for scanners that stop and go on. CR LF is one
// grapheme, as Unicode has it. The text must outlive the walk.
class GraphemeWalk {
public:
    explicit GraphemeWalk(QStringView text);
    ~GraphemeWalk();
    GraphemeWalk(const GraphemeWalk&) = delete;
    GraphemeWalk& operator=(const GraphemeWalk&) = delete;

    // The end (exclusive) of the grapheme that begins at `at`, which must be a grapheme's start below the
    // text's size.
    qsizetype endOf(qsizetype at);

private:
    QStringView m_text;
    bool m_plain; // every character below the combining marks: no boundary finder needed
    std::unique_ptr<QTextBoundaryFinder> m_finder;
};

} // namespace text_pieces
