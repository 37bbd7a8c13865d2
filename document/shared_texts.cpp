/*
 * Swaps a text for an equal one already kept, so that cells share its storage.
 */
#include "document/shared_texts.h"

QString SharedTexts::shared(const QString& text) {
    if (text.isEmpty() || text.size() > kLongestShared) return text;
    const auto kept = m_texts.constFind(text);
    if (kept != m_texts.cend()) return *kept;
    if (m_texts.size() < kMostTexts) m_texts.insert(text);
    return text;
}
