/*
 * Keeps one bank picture with its size in twips, converted to the document unit on request; both
 * loaders go through setPicture, so picture and size change together.
 */
#include "document/qcImageBank.h"

#include "document/page_values.h"

void qcImageBank::LoadImage(const QString& Path) {
    setPicture(Picture::load(Path));
    m_sourceFile = Path;
}

void qcImageBank::ReloadImage(const QString& Path) {
    setPicture(Picture::load(Path));
}

void qcImageBank::setPicture(const Picture& picture) {
    m_picture = picture;
    m_widthTwip = picture.widthTwip();
    m_heightTwip = picture.heightTwip();
}

float qcImageBank::Width() const {
    return twipsToDoc(m_widthTwip);
}

float qcImageBank::Height() const {
    return twipsToDoc(m_heightTwip);
}
