#pragma once

#include <QString>

// How the maker is reached: set by the program's distribution, shown as they are.
namespace maker_contact {
inline const QString kName = QStringLiteral("Quorvel Software");
inline const QString kWebPage = QStringLiteral("https://www.quorvel.com.br");
inline const QString kSupportEmail = QStringLiteral("suporte@quorvel.com.br");
inline const QString kSupportPhone = QStringLiteral("(11) 5555-0142");
inline const QString kSupportMobile = QStringLiteral("(11) 95555-0142");
} // namespace maker_contact
