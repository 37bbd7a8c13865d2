#pragma once

#include <QSet>
#include <QString>

// Short texts kept once for the cells of a document. A month's timesheet table repeats a few dozen texts (times of
// day, totals, blanks) in hundreds of thousands of cells, each handed in as a copy of its own; sharing one copy of
// each keeps a big document small and lets pagination measure texts that are still in the cache. Long texts and
// texts past the limit are kept as they come: names and remarks rarely repeat.
class SharedTexts {
public:
    // A text equal to `text`, sharing the copy kept of it when there is one.
    QString shared(const QString& text);
    void clear() { m_texts.clear(); }

private:
    static constexpr qsizetype kLongestShared = 24;
    static constexpr qsizetype kMostTexts = 4096;

    QSet<QString> m_texts;
};
