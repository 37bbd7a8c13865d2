#include "core/tax_id.h"

#include "platform/ui_host.h"

#include <QLineEdit>
#include <QList>

namespace {

const QString kNotTypedCorrectly = QStringLiteral("O CNPJ não foi digitado corretamente.");
const QString kWrongLength = QStringLiteral("O código digitado não é válido para o uso do CNPJ/CPF. Digite Novamente.");
const QString kWrongCpf = QStringLiteral("O CPF digitado não está correto. Digite novamente");
const QString kWrongCnpj = QStringLiteral("O CNPJ digitado não está correto. Digite novamente");
const QString kOnlyCnpj = QStringLiteral("Neste campo só é permitido código do CNPJ");
const QString kOnlyCpf = QStringLiteral("Neste campo só é permitido código do CPF");

// Weights start at 2 from the rightmost digit and grow by one; a CNPJ base (12 digits)
// starts over at 2 after 9.
int weightedSum(const QList<int>& digits, int baseLength) {
    int sum = 0;
    int weight = 2;
    for (auto it = digits.crbegin(); it != digits.crend(); ++it) {
        sum += *it * weight;
        ++weight;
        if (baseLength == 12 && weight > 9) weight = 2;
    }
    return sum;
}

int checkDigit(int sum) {
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

QString punctuate(const QString& digits) {
    if (digits.size() == 11)
        return QStringLiteral("%1.%2.%3-%4")
            .arg(digits.mid(0, 3), digits.mid(3, 3), digits.mid(6, 3), digits.mid(9, 2));
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(digits.mid(0, 2), digits.mid(2, 3), digits.mid(5, 3), digits.mid(8, 4), digits.mid(12, 2));
}

TaxIdCheck refused(const QString& message) {
    return TaxIdCheck{false, message, std::nullopt};
}

} // namespace

TaxIdCheck checkCnpjCpf(const QString& typed, const QString& kind) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return {};

    QList<int> base;
    for (const QChar c : text.left(text.size() - 2))
        if (c >= '0' && c <= '9') base << c.digitValue();
    const int n = static_cast<int>(base.size());

    const int firstSum = weightedSum(base, n);
    if (firstSum == 0 || (n != 8 && n != 9 && n != 11 && n != 12)) return refused(kNotTypedCorrectly);
    if (n == 8 || n == 11) return refused(kWrongLength);

    const int d1 = checkDigit(firstSum);
    QList<int> withFirst = base;
    withFirst << d1;
    const int d2 = checkDigit(weightedSum(withFirst, n));

    const QString wrongNumber = n == 9 ? kWrongCpf : kWrongCnpj;
    if (text.right(2) != QString::number(d1) + QString::number(d2)) return refused(wrongNumber);

    QString digits;
    for (int d : withFirst)
        digits += QString::number(d);
    digits += QString::number(d2);

    // Every digit the same passes the arithmetic but is no one's number.
    if (digits.count(digits.front()) == digits.size()) return refused(wrongNumber);

    const QString upperKind = kind.toUpper();
    TaxIdCheck result{true, std::nullopt, punctuate(digits)};
    if (digits.size() == 11 && upperKind == QStringLiteral("J")) {
        result.valid = false;
        result.message = kOnlyCnpj;
    } else if (digits.size() == 14 && upperKind == QStringLiteral("C")) {
        result.valid = false;
        result.message = kOnlyCpf;
    }
    return result;
}

namespace modGENERAL {

bool ValidaCNPJCPF(QLineEdit& box, const QString& kind) {
    const TaxIdCheck check = checkCnpjCpf(box.text(), kind);
    if (check.punctuated) box.setText(*check.punctuated);
    if (check.message) msgBox(*check.message, vb::vbOKOnly | vb::vbInformation, QStringLiteral("Atenção"));
    return check.valid;
}

} // namespace modGENERAL
