#pragma once

#include <QString>

// Every key the program keeps, in the per-user settings store and in Config.cfg, so a key is
// spelt in one place. An application or section given as nullptr is the executable's name.

struct SettingKey {
    const char* application;
    const char* section;
    const char* key;
    const char* defaultValue;
};

namespace settings_keys {
// Position of the active company in the main window's company list.
inline constexpr SettingKey kTelaEmpresa{nullptr, "Tela", "Empresa", "0"};
// Code of that company: a position moves when a company whose name sorts earlier is added.
inline constexpr SettingKey kTelaEmpresaCodigo{nullptr, "Tela", "EmpresaCodigo", ""};
// 1: do not show the back-up reminder when the main window closes.
inline constexpr SettingKey kAvisosBackup{nullptr, "Avisos", "avBackup", "0"};
inline constexpr SettingKey kRestoreLastBackup{nullptr, "Restore", "LastBKP", "(Desconhecido)"};
inline constexpr SettingKey kRestoreLast{nullptr, "Restore", "Last", "(Desconhecido)"};
// The restored copy this user may not move that a box told them stays in the program folder, installed or not, as it
// lay then (restored_copy::HeldCopy::fingerprint): their later starts say nothing of it (core/restored_copy.cpp).
inline constexpr SettingKey kRestoreCopiaDeixada{nullptr, "Restore", "CopiaDeixada", ""};
// 1: department and job names in upper case; anything else: proper case.
inline constexpr SettingKey kLastsFonte{nullptr, "Lasts", "Fonte", "0"};
inline constexpr SettingKey kHorasCargaPad{nullptr, "Horas", "CargaPad", "08:00"};
// Kept under the fixed name "Horalis", whatever the executable is called: the position of the employee last
// shown in a month window or statement window, and his code, which still names him after the list has changed.
inline constexpr SettingKey kLastsFuncAtivo{"Horalis", "Lasts", "FuncAtivo", "0"};
inline constexpr SettingKey kLastsFuncAtivoCodigo{"Horalis", "Lasts", "FuncAtivoCodigo", ""};
// The folder the user last saved a report, page or worksheet into; the next save dialog opens there.
inline constexpr SettingKey kLastsPastaArquivos{"Horalis", "Lasts", "PastaArquivos", ""};
// The password of the database's connect string. It opens the file; it is not the access password.
inline constexpr SettingKey kBaseSenhaBanco{"Horalis", "Base", "SenhaBanco", "358024"};
// The grid control can keep its column order and widths under the application title and the grid's unique name:
// keys "Count", "0"…"n" and "W0"…"Wn" (grid/CellGrid_columns.cpp). No window of the program asks it to.
} // namespace settings_keys

struct ProfileKey {
    const char* section;
    const char* key;
};

namespace config_keys {
// Full path of a database to use instead of the program folder's Dados.mdb.
inline constexpr ProfileKey kBaseLocal{"Base", "Local"};
// The month last chosen in a month picker.
inline constexpr ProfileKey kMesCorrente{nullptr, "MesCorrente"};
} // namespace config_keys

// The setting, or its default when it was never written.
QString readSetting(const SettingKey& key);
// The setting read as a number, as VB's Val reads it: leading digits, 0 when there are none.
int readSettingNumber(const SettingKey& key);
bool writeSetting(const SettingKey& key, const QString& value);

QString applicationOf(const SettingKey& key);
QString sectionOf(const ProfileKey& key);
