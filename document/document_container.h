#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

// The container of a saved document ("qPrint2"): the document text and the pictures its items use, each part
// compressed on its own. Every number is four bytes, most significant first:
//
//   0  "qPrint2"     7  N, the pictures      11  T, the text's length      15  L1 … LN, each picture's length
//   15 + 4N  CR      16 + 4N  the text        then the pictures 1 to N back to back; nothing after them
namespace document_file {

bool startsLikeAContainer(QByteArrayView file); // the first seven bytes are "qPrint2"

// The file of the parts as they are given (compressed already). A part beyond 2 GiB raises VbError 6.
QByteArray packContainer(const QByteArray& text, const std::vector<QByteArray>& pictures);

struct ContainerParts {
    QByteArrayView text;
    std::vector<QByteArrayView> pictures; // in picture order
};
// The parts of a file that starts like a container. Its header must be whole, the CR where it belongs and the
// parts must end exactly where the file ends, else it raises damaged() (VbError 321). The views point into
// `file`.
ContainerParts unpackContainer(QByteArrayView file);

// A part as it is stored: compressed (qCx) when the compressed form can hold it, else as it stands.
QByteArray packedPart(const QByteArray& data);
// A stored part's data; damage of its compressed form raises damaged().
QByteArray unpackedPart(QByteArrayView part);

} // namespace document_file
