#pragma once

#include "document/picture.h"

#include <QString>

// A picture stored once in a document's picture bank and named by key from the picture items that show it.
// It always holds a picture, an empty one until one is set, and takes its size from every picture it is given.
class qcImageBank {
public:
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; } // for the document

    // Loads the picture from a file and remembers the file. A file that cannot be loaded raises VbError 53
    // or 481 and the entry keeps its earlier picture.
    void LoadImage(const QString& Path);
    const Picture& picture() const { return m_picture; }
    void setPicture(const Picture& picture);

    float Width() const; // in the document unit
    float Height() const;

    // For the document and the exports.
    float WidthTwip() const { return m_widthTwip; }
    float HeightTwip() const { return m_heightTwip; }
    QString SourceFile() const { return m_sourceFile; }
    // The picture of a saved document; the remembered file stays the one LoadImage read.
    void ReloadImage(const QString& Path);

private:
    Picture m_picture;
    float m_widthTwip = 0;
    float m_heightTwip = 0;
    QString m_key;
    QString m_sourceFile;
};
