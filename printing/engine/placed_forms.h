#pragma once

#include <QMap>
#include <QString>

// The windows a printer object has placed: every form key in the order of its first placing ("*" key "*"
// each), and for each key the exclusion list of its last placing, "*H" (heights grown) or "*N" (kept) in
// front. A new document forgets them all.
class PlacedForms {
public:
    bool placed(const QString& formKey) const;
    // Lists the key (once) and keeps the placing's stored list under it.
    void recordPlacing(const QString& formKey, const QString& storedList);
    void forgetList(const QString& formKey) { m_excludeLists.remove(formKey); }
    QString storedList(const QString& formKey) const { return m_excludeLists.value(formKey); }
    const QString& FormKeyList() const { return m_keyList; }
    void clear();

private:
    QString m_keyList;
    QMap<QString, QString> m_excludeLists;
};
