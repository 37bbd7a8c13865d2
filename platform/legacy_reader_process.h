#pragma once

#include "platform/legacy_source.h"

#include <optional>

// The earlier database read in a child process, so that a damaged file that makes the reader crash (libmdb
// follows the file's page pointers without checking them all) ends the child, never the program.
//
// The child is one of our own programs started with a hidden switch:
//     <program> --ler-horalis-1x <file> <table> <field>...
// It reads the table with MdbLegacySource and writes the rows, or the reason it could not, to its standard
// output. Every program of ours calls serveLegacyReadIfAsked() first thing in main().

inline constexpr char kLegacyReadSwitch[] = "--ler-horalis-1x";

class ChildProcessLegacySource : public LegacySource {
public:
    // `program`: the executable that answers the switch (the running program itself, in the field).
    ChildProcessLegacySource(QString program, QString file, int timeoutMs = 60000);

    // One child per table. A child that crashes, hangs past the time-out or answers nonsense means a
    // damaged file: LegacyReadError, as for any other refusal.
    std::vector<LegacyRow> readTable(const QString& table, const QStringList& fields) override;

private:
    QString m_program;
    QString m_file;
    int m_timeoutMs;
};

// When the command line carries the switch: answers the read on standard output and returns the exit code
// for main() to return. Otherwise nothing, and main() goes on as usual.
std::optional<int> serveLegacyReadIfAsked(int argc, char** argv);
