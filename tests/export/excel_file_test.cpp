/*
 * Checks the worksheet writer byte by byte: what its calls put in the file, what they return, and
 * when the file under the final name changes. The record tests pass a lambda to a fixture helper,
 * which runs it between CreateFile and CloseFile and hands back either the whole file or just the
 * bytes the lambda added. Results are numbers: 0 for success, 6 for a value out of range, 52 when
 * no file is open, 61 for a full disk. The later tests replace the opener of the temporary file to
 * provoke failures, then compare the old file and the folder's names with what was there before.
 */
#include "export/ExcelFile.h"
#include "tests/export/biff_test_support.h"
#include "tests/support/file_modes.h"
#include "tests/support/ui_test.h"

#include <QFileInfo>
#include <cmath>
#include <functional>

namespace {

// The helpers write to the same default path, so a second call within one test replaces the file
// of the first. The table tests rely on this: each case starts a new file over the one before.
class ExcelFileTest : public UiTest {
protected:
    QString path(const QString& name = QStringLiteral("planilha.xls")) const { return tempDir.filePath(name); }

    // The file a writer leaves after CreateFile, `calls` and CloseFile.
    QByteArray written(const std::function<void(ExcelFile&)>& calls) {
        ExcelFile file;
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and cannot
        // stand in a function that returns bytes.
        EXPECT_EQ(file.CreateFile(path()), 0);
        calls(file);
        EXPECT_EQ(file.CloseFile(), 0);
        // Read only after CloseFile, since until then the final name does not hold the new
        // content.
        return readFile(path());
    }
    // What `calls` added between the fixed beginning and EOF.
    QByteArray recordsOf(const std::function<void(ExcelFile&)>& calls) {
        const QByteArray file = written(calls);
        // Both ends are checked before they are cut off; otherwise a wrong beginning or a missing
        // EOF would shift the slice and show up as a puzzling record difference.
        EXPECT_TRUE(file.startsWith(fixedBeginning()));
        EXPECT_TRUE(file.endsWith(kEofRecord));
        // The second argument of mid is a length, not an end position. A file of 400 bytes, less
        // 390 in front and 4 behind, leaves the 6 bytes of one grid lines record.
        return file.mid(fixedBeginning().size(), file.size() - fixedBeginning().size() - kEofRecord.size());
    }
};

// One call and the bytes it must add, written in hexadecimal as hexBytes reads them. The call
// returns the writer's result as a plain int, so Variant results are converted with toInt in the
// lambda.
struct RecordCase {
    const char* name;
    std::function<int(ExcelFile&)> call;
    const char* bytes;
};

TEST_F(ExcelFileTest, EachMemberWritesItsRecordByteForByte) {
    // Kept outside the table and captured by reference, so that the text reaches WriteValue as a
    // QVariant already holding a string.
    const QVariant text = QString::fromUtf8("Ação");
    // Every record is an opcode, a body length and the body, low byte first. Rows and columns
    // count from 1 in the calls and from 0 in the file. The "every attribute" case shows a cell's
    // layout: row 5 and column 3 become 04 00 02 00, then comes 40, then font 64 plus format 2 as
    // 42, alignment 03 and the value 07 00. Heights are stored in twentieths of a point, so 15
    // points are 300, or 2C 01.
    const RecordCase cases[] = {
        {"grid lines off",
         [](ExcelFile& f) {
             // The lambda supplies the 0 itself, so that the result check shared by all cases also
             // holds for the property setters.
             f.setPrintGridLines(false);
             return 0;
         },
         "2B 00 02 00 00 00"},
        {"grid lines on",
         [](ExcelFile& f) {
             f.setPrintGridLines(true);
             return 0;
         },
         "2B 00 02 00 01 00"},
        {"protected",
         [](ExcelFile& f) {
             f.setProtectSpreadsheet(true);
             return 0;
         },
         "12 00 02 00 01 00"},
        {"not protected",
         [](ExcelFile& f) {
             f.setProtectSpreadsheet(false);
             return 0;
         },
         "12 00 02 00 00 00"},
        {"left margin 1.0", [](ExcelFile& f) { return f.SetMargin(ExcelFile::kLeftMargin, 1.0); },
         "26 00 08 00 00 00 00 00 00 00 F0 3F"},
        {"right margin 0.5", [](ExcelFile& f) { return f.SetMargin(39, 0.5); }, "27 00 08 00 00 00 00 00 00 00 E0 3F"},
        {"top margin 1.0", [](ExcelFile& f) { return f.SetMargin(40, 1.0); }, "28 00 08 00 00 00 00 00 00 00 F0 3F"},
        {"bottom margin 0.75", [](ExcelFile& f) { return f.SetMargin(41, 0.75); },
         "29 00 08 00 00 00 00 00 00 00 E8 3F"},
        {"font Arial 10", [](ExcelFile& f) { return f.SetFont("Arial", 10, 0); },
         "31 00 0A 00 C8 00 00 00 05 41 72 69 61 6C"},
        {"font Arial 12 bold", [](ExcelFile& f) { return f.SetFont("Arial", 12, 1); },
         "31 00 0A 00 F0 00 01 00 05 41 72 69 61 6C"},
        {"font Arial 14 bold italic", [](ExcelFile& f) { return f.SetFont("Arial", 14, 3); },
         "31 00 0A 00 18 01 03 00 05 41 72 69 61 6C"},
        {"header", [](ExcelFile& f) { return f.SetHeader(QString::fromUtf8("Exportação de dados")); },
         "14 00 14 00 13 45 78 70 6F 72 74 61 E7 E3 6F 20 64 65 20 64 61 64 6F 73"},
        {"footer", [](ExcelFile& f) { return f.SetFooter("Quorvel Ziradudu"); },
         "15 00 11 00 10 51 75 6F 72 76 65 6C 20 5A 69 72 61 64 75 64 75"},
        {"empty header", [](ExcelFile& f) { return f.SetHeader(""); }, "14 00 01 00 00"},
        {"default row height 15", [](ExcelFile& f) { return f.SetDefaultRowHeight(15).toInt(); }, "25 00 02 00 2C 01"},
        {"columns 2 to 4, 12 characters", [](ExcelFile& f) { return f.SetColumnWidth(2, 4, 12).toInt(); },
         "24 00 04 00 01 03 00 0C"},
        {"row 3, 20 points", [](ExcelFile& f) { return f.SetRowHeight(3, 20).toInt(); },
         "08 00 10 00 02 00 00 00 00 01 90 01 00 00 00 00 00 00 00 00"},
        {"password", [](ExcelFile& f) { return f.SetFilePassword("abc"); }, "2F 00 03 00 61 62 63"},
        {"integer 42.5 rounds to even", [](ExcelFile& f) { return f.WriteValue(0, 0, 0, 0, 1, 1, 42.5); },
         "02 00 09 00 00 00 00 00 00 00 00 2A 00"},
        {"integer 43.5 rounds to even", [](ExcelFile& f) { return f.WriteValue(0, 0, 0, 0, 1, 1, 43.5); },
         "02 00 09 00 00 00 00 00 00 00 00 2C 00"},
        {"integer 32767", [](ExcelFile& f) { return f.WriteValue(0, 0, 0, 0, 1, 1, 32767); },
         "02 00 09 00 00 00 00 00 00 00 00 FF 7F"},
        {"integer with every attribute", [](ExcelFile& f) { return f.WriteValue(0, 64, 3, 0x40, 5, 3, 7, 2); },
         "02 00 09 00 04 00 02 00 40 42 03 07 00"},
        {"number 2.5", [](ExcelFile& f) { return f.WriteValue(1, 0, 2, 0, 2, 1, 2.5); },
         "03 00 0F 00 01 00 00 00 00 00 02 00 00 00 00 00 00 04 40"},
        {"number from a text", [](ExcelFile& f) { return f.WriteValue(1, 0, 0, 0, 1, 1, QString("-1.25")); },
         "03 00 0F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 F4 BF"},
        {"text in Windows-1252", [&](ExcelFile& f) { return f.WriteValue(2, 64, 1, 0, 1, 1, text); },
         "04 00 0C 00 00 00 00 00 00 40 01 04 41 E7 E3 6F"},
        {"a text at hand as WriteValue's", [](ExcelFile& f) { return f.WriteLabel(64, 1, 0, 1, 1, u"Ação"); },
         "04 00 0C 00 00 00 00 00 00 40 01 04 41 E7 E3 6F"},
        {"a number as text", [](ExcelFile& f) { return f.WriteValue(2, 0, 0, 0, 1, 1, 7); },
         "04 00 09 00 00 00 00 00 00 00 00 01 37"},
        {"empty text", [](ExcelFile& f) { return f.WriteValue(2, 0, 1, 0, 3, 2, QString()); },
         "04 00 08 00 02 00 01 00 00 00 01 00"},
        {"text at row and column 65536", [](ExcelFile& f) { return f.WriteValue(2, 0, 0, 0, 65536, 65536, "x"); },
         "04 00 09 00 FF FF FF FF 00 00 00 01 78"},
        {"no page for ő, € in it", [](ExcelFile& f) { return f.WriteValue(2, 0, 0, 0, 1, 1, QString::fromUtf8("ő€")); },
         "04 00 0A 00 00 00 00 00 00 00 00 02 3F 80"},
        {"controls of data dropped, tab and line ends kept",
         [](ExcelFile& f) {
             // The NUL is added as a QChar because it would end a plain C string. NUL, 1B and 85
             // are dropped while 09, 0D and 0A stay, so ten characters become seven: the length
             // byte is 07 and the body 8 + 7 = 15 bytes, 0F.
             return f.WriteValue(2, 0, 0, 0, 1, 1, QStringLiteral("a") + QChar(0) + "b\x1B\tc\r\nd" + QChar(0x85));
         },
         "04 00 0F 00 00 00 00 00 00 00 00 07 61 62 09 63 0D 0A 64"},
        {"a header without its NUL", [](ExcelFile& f) { return f.SetHeader(QStringLiteral("Ana") + QChar(0) + "Lu"); },
         "14 00 06 00 05 41 6E 61 4C 75"},
        {"type 3 writes nothing", [](ExcelFile& f) { return f.WriteValue(3, 0, 0, 0, 1, 1, 1); }, ""},
        {"type 3 with a Null writes nothing", [](ExcelFile& f) { return f.WriteValue(3, 0, 0, 0, 1, 1, QVariant()); },
         ""},
        {"breaks 20 then 10, ascending",
         [](ExcelFile& f) { return f.InsertHorizPageBreak(20) + f.InsertHorizPageBreak(10); },
         "1B 00 06 00 02 00 09 00 13 00"},
        {"equal breaks both written",
         [](ExcelFile& f) { return f.InsertHorizPageBreak(5) + f.InsertHorizPageBreak(5); },
         "1B 00 06 00 02 00 04 00 04 00"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at -1, which no case expects, so a call that never ran cannot pass for a success.
        int result = -1;
        // The lambda stores the result while recordsOf runs, so the result can be checked only
        // after this line.
        EXPECT_EQ(recordsOf([&](ExcelFile& f) { result = c.call(f); }), hexBytes(c.bytes));
        EXPECT_EQ(result, 0);
    }
}

TEST_F(ExcelFileTest, AFileWithNothingWrittenIsTheFixedBeginningAndEof) {
    // The size ties the helper to a known total: 8 bytes of BOF, 6 of FORMATCOUNT, 5 of framing
    // for each of the 24 formats (120) and 256 of format text make 390.
    ASSERT_EQ(fixedBeginning().size(), 390);
    EXPECT_EQ(written([](ExcelFile&) {}), (fixedBeginning() + kEofRecord));
}

TEST_F(ExcelFileTest, BreaksComeJustBeforeEofWhereverTheyWereInserted) {
    // A break is inserted on each side of a cell to show that breaks are collected and sorted, not
    // written where they are called. Rows 20 and 10 come out as 09 00 13 00, after the cell.
    const QByteArray file = written([](ExcelFile& f) {
        f.InsertHorizPageBreak(20);
        f.WriteValue(2, 0, 1, 0, 30, 1, "fim");
        f.InsertHorizPageBreak(10);
    });
    EXPECT_TRUE(file.endsWith(hexBytes("1B 00 06 00 02 00 09 00 13 00") + kEofRecord));
    // The cell on row 30 is stored as row 1D (29), and its body is 8 fixed bytes plus the three
    // letters, 0B.
    EXPECT_TRUE(file.contains(hexBytes("04 00 0B 00 1D 00 00 00 00 00 01 03 66 69 6D")));
    // A new CreateFile drops the unfinished file and starts a new list.
    ExcelFile again;
    ASSERT_EQ(again.CreateFile(path("primeira.xls")), 0);
    // This break must not reach the second file, which is expected to hold nothing between the
    // beginning and EOF.
    ASSERT_EQ(again.InsertHorizPageBreak(3), 0);
    ASSERT_EQ(again.CreateFile(path("outra.xls")), 0);
    ASSERT_EQ(again.CloseFile(), 0);
    EXPECT_EQ(readFile(path("outra.xls")), fixedBeginning() + kEofRecord);
    // The first file was never closed, so its final name never came into being.
    EXPECT_FALSE(QFileInfo::exists(path("primeira.xls")));
}

TEST_F(ExcelFileTest, ATextOf255CharactersIsWrittenWholeAndOf256NotAtAll) {
    const QString longest(255, QLatin1Char('a'));
    // The refused calls sit between the accepted one and EOF, so any byte they wrote would show in
    // the comparison below.
    const QByteArray file = recordsOf([&](ExcelFile& f) {
        EXPECT_EQ(f.WriteValue(2, 0, 0, 0, 1, 1, longest), 0);
        EXPECT_EQ(f.WriteValue(2, 0, 0, 0, 2, 1, longest + "b"), 6);
        EXPECT_EQ(f.SetHeader(longest + "b"), 6);
        EXPECT_EQ(f.SetFont(longest + "b", 10, 0), 6);
    });
    // The body length is 8 + 255 = 263, or 07 01, while the length byte of the text itself is at
    // its limit, FF.
    EXPECT_EQ(file, hexBytes("04 00 07 01 00 00 00 00 00 00 00 FF") + longest.toLatin1());
    // A character outside the 16-bit plane is one character, so 255 of them still fit.
    QString wide;
    // Each of these characters takes two UTF-16 units, so the string has a size() of 510. Counting
    // units would refuse it; counting characters gives 255, each written as one question mark.
    for (int i = 0; i < 255; ++i)
        wide += QString::fromUtf8("😀");
    EXPECT_EQ(recordsOf([&](ExcelFile& f) { EXPECT_EQ(f.WriteValue(2, 0, 0, 0, 1, 1, wide), 0); }),
              hexBytes("04 00 07 01 00 00 00 00 00 00 00 FF") + QByteArray(255, '?'));
}

// A call that must be refused, with the error number it must return.
struct RefusedCase {
    const char* name;
    std::function<int(ExcelFile&)> call;
    int result;
};

TEST_F(ExcelFileTest, AValueThatDoesNotFitItsFieldWritesNothing) {
    // The results tell the reasons apart: 6 for a number outside its field, 94 for a Null value,
    // 13 for a text that is no number. Limits apply to the stored value: 1639 points are 32780
    // twentieths, above 32767, and font 192 with format 64 adds up to 256, one more than a byte
    // holds. 32767.5 is refused because it rounds to 32768.
    const RefusedCase cases[] = {
        {"row 0", [](ExcelFile& f) { return f.WriteValue(2, 0, 0, 0, 0, 1, "x"); }, 6},
        {"row 65537", [](ExcelFile& f) { return f.WriteValue(2, 0, 0, 0, 65537, 1, "x"); }, 6},
        {"column 0", [](ExcelFile& f) { return f.WriteValue(2, 0, 0, 0, 1, 0, "x"); }, 6},
        {"negative column", [](ExcelFile& f) { return f.WriteValue(1, 0, 0, 0, 1, -4, 1.0); }, 6},
        {"font and format over a byte", [](ExcelFile& f) { return f.WriteValue(2, 192, 0, 0, 1, 1, "x", 64); }, 6},
        {"alignment over a byte", [](ExcelFile& f) { return f.WriteValue(2, 0, 256, 0, 1, 1, "x"); }, 6},
        {"negative hidden-locked byte", [](ExcelFile& f) { return f.WriteValue(2, 0, 0, -1, 1, 1, "x"); }, 6},
        {"a text at hand of 256 characters",
         [](ExcelFile& f) { return f.WriteLabel(0, 0, 0, 1, 1, QString(256, 'a')); }, 6},
        {"a text at hand on row 0", [](ExcelFile& f) { return f.WriteLabel(0, 0, 0, 0, 1, u"x"); }, 6},
        {"Null text", [](ExcelFile& f) { return f.WriteValue(2, 0, 0, 0, 1, 1, QVariant()); }, 94},
        {"Null number", [](ExcelFile& f) { return f.WriteValue(1, 0, 0, 0, 1, 1, QVariant()); }, 94},
        {"Null integer", [](ExcelFile& f) { return f.WriteValue(0, 0, 0, 0, 1, 1, QVariant()); }, 94},
        {"integer -1", [](ExcelFile& f) { return f.WriteValue(0, 0, 0, 0, 1, 1, -1); }, 6},
        {"integer 32767.5 rounds to 32768", [](ExcelFile& f) { return f.WriteValue(0, 0, 0, 0, 1, 1, 32767.5); }, 6},
        {"integer 40000", [](ExcelFile& f) { return f.WriteValue(0, 0, 0, 0, 1, 1, 40000); }, 6},
        {"number from words", [](ExcelFile& f) { return f.WriteValue(1, 0, 0, 0, 1, 1, QString("muito")); }, 13},
        {"font of 1639 points", [](ExcelFile& f) { return f.SetFont("Arial", 1639, 0); }, 6},
        {"font flags over a byte", [](ExcelFile& f) { return f.SetFont("Arial", 10, 256); }, 6},
        {"default rows of 1639 points", [](ExcelFile& f) { return f.SetDefaultRowHeight(1639).toInt(); }, 6},
        {"a row of 1639 points", [](ExcelFile& f) { return f.SetRowHeight(1, 1639).toInt(); }, 6},
        {"row height on row 0", [](ExcelFile& f) { return f.SetRowHeight(0, 12).toInt(); }, 6},
        {"columns 128 characters wide", [](ExcelFile& f) { return f.SetColumnWidth(1, 1, 128).toInt(); }, 6},
        {"first column 0", [](ExcelFile& f) { return f.SetColumnWidth(0, 2, 10).toInt(); }, 6},
        {"last column 0", [](ExcelFile& f) { return f.SetColumnWidth(1, 0, 10).toInt(); }, 6},
        {"a break on row 0", [](ExcelFile& f) { return f.InsertHorizPageBreak(0); }, 6},
        {"a break below row 65536", [](ExcelFile& f) { return f.InsertHorizPageBreak(65537); }, 6},
        {"a margin without number", [](ExcelFile& f) { return f.SetMargin(38, std::nan("")); }, 6},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        int result = -1;
        // A refusal must leave no part of a record behind, and the file must still close as a
        // complete worksheet.
        EXPECT_EQ(recordsOf([&](ExcelFile& f) { result = c.call(f); }), QByteArray());
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(ExcelFileTest, TheLimitsThemselvesAreWritten) {
    // These are the nearest accepted neighbours of the refused cases: 1638 points give 32760 (F8
    // 7F), column 255 is stored as FE, 32767.4 rounds down to 32767 (FF 7F), and font 192 with
    // format 63 fills the byte with FF.
    const QByteArray records = recordsOf([](ExcelFile& f) {
        EXPECT_EQ(f.SetFont("A", 1638, 0), 0);
        EXPECT_EQ(f.SetDefaultRowHeight(1638).toInt(), 0);
        EXPECT_EQ(f.SetColumnWidth(255, 255, 127).toInt(), 0);
        EXPECT_EQ(f.WriteValue(0, 0, 0, 0, 1, 1, 32767.4), 0);
        EXPECT_EQ(f.WriteValue(2, 192, 0, 0, 1, 1, "x", 63), 0);
    });
    EXPECT_EQ(records, hexBytes("31 00 06 00 F8 7F 00 00 01 41"
                                "25 00 02 00 F8 7F"
                                "24 00 04 00 FE FE 00 7F"
                                "02 00 09 00 00 00 00 00 00 00 00 FF 7F"
                                "04 00 09 00 00 00 00 00 00 FF 00 01 78"));
}

TEST_F(ExcelFileTest, VariantResultsAreA16BitZeroOrA32BitNumber) {
    ExcelFile file;
    ASSERT_EQ(file.CreateFile(path()), 0);
    // The type is part of the contract and not just the value: toInt would give the same number
    // for either width, so metaType is compared.
    EXPECT_EQ(file.SetColumnWidth(1, 1, 10).metaType(), QMetaType::fromType<int16_t>());
    const QVariant failure = file.SetColumnWidth(0, 1, 10);
    EXPECT_EQ(failure.metaType(), QMetaType::fromType<int32_t>());
    EXPECT_EQ(failure.toInt(), 6);
}

TEST_F(ExcelFileTest, MkiIsTheLowByteFirst) {
    EXPECT_EQ(ExcelFile::MKI(0x1234), hexBytes("34 12"));
    // Negative numbers keep their two's complement bits: -2 is FFFE, written FE FF.
    EXPECT_EQ(ExcelFile::MKI(-2), hexBytes("FE FF"));
}

TEST_F(ExcelFileTest, CloseFileWithoutCreateFileTouchesNoFile) {
    ExcelFile file;
    // Closing a writer that never had a file is no error, whereas writing to it is one.
    EXPECT_EQ(file.CloseFile(), 0);
    EXPECT_EQ(file.WriteValue(2, 0, 0, 0, 1, 1, "x"), 52);
    EXPECT_EQ(file.WriteLabel(0, 0, 0, 1, 1, u"x"), 52);
    EXPECT_TRUE(namesIn(tempDir.path()).filter(".xls").isEmpty());
}

TEST_F(ExcelFileTest, ASecondCloseFileWritesNothingAndReturns52) {
    ExcelFile file;
    ASSERT_EQ(file.CreateFile(path()), 0);
    ASSERT_EQ(file.CloseFile(), 0);
    // Unlike a writer that never opened a file, one that has already closed its file answers a
    // further CloseFile with 52.
    EXPECT_EQ(file.CloseFile(), 52);
    EXPECT_EQ(file.SetHeader("tarde"), 52);
    EXPECT_EQ(file.InsertHorizPageBreak(2), 52);
    EXPECT_EQ(file.SetColumnWidth(1, 1, 1).toInt(), 52);
    // The late header and break must not have reached the finished file.
    EXPECT_EQ(readFile(path()), fixedBeginning() + kEofRecord);
}

TEST_F(ExcelFileTest, ARefusedFileIsReported70AndTheWriterHasNoFile) {
    writeFile(path(), "antigo");
    // Taken after the old file is written, so the later comparison expects that file and nothing
    // else.
    const QStringList before = namesIn(tempDir.path());
    ExcelFile file;
    {
        // The block limits the refusal to CreateFile. The calls after it run with the normal
        // opener, so their 52 comes from the writer having no file.
        const FailingOpen refused(EACCES);
        EXPECT_EQ(file.CreateFile(path()), 70);
    }
    EXPECT_EQ(file.WriteValue(2, 0, 0, 0, 1, 1, "x"), 52);
    EXPECT_EQ(file.SetMargin(38, 1.0), 52);
    EXPECT_EQ(file.SetDefaultRowHeight(10).toInt(), 52);
    EXPECT_EQ(file.InsertHorizPageBreak(2), 52);
    // A failed CreateFile counts as no file at all, so closing returns 0 here and not 52.
    EXPECT_EQ(file.CloseFile(), 0);
    EXPECT_EQ(readFile(path()), "antigo");
    EXPECT_EQ(namesIn(tempDir.path()), before);
}

TEST_F(ExcelFileTest, AMissingFolderIs76AndAFolderOfThatNameIs75) {
    ExcelFile file;
    // 76 is for a path whose folder cannot be reached, either because it is missing or because, as
    // in the next case, a plain file stands in its place. 75 is for a name that cannot itself be a
    // file: an existing folder or a null name.
    EXPECT_EQ(file.CreateFile(tempDir.filePath("nao-existe/planilha.xls")), 76);
    writeFile(tempDir.filePath("arquivo"), "não é pasta");
    EXPECT_EQ(file.CreateFile(tempDir.filePath("arquivo/planilha.xls")), 76);
    ASSERT_TRUE(QDir(tempDir.path()).mkdir("pasta.xls"));
    EXPECT_EQ(file.CreateFile(tempDir.filePath("pasta.xls")), 75);
    EXPECT_EQ(file.CreateFile(QString()), 75);
    EXPECT_EQ(file.CloseFile(), 0);
}

TEST_F(ExcelFileTest, TheOldFileStaysUntilCloseFileAndAnUnclosedWriterLeavesIt) {
    writeFile(path(), "antigo");
    const QStringList before = namesIn(tempDir.path());
    {
        // The inner block ends the writer's life without CloseFile. Its destruction must discard
        // the temporary file and leave the old one under the final name.
        ExcelFile dropped;
        ASSERT_EQ(dropped.CreateFile(path()), 0);
        ASSERT_EQ(dropped.WriteValue(2, 0, 0, 0, 1, 1, "novo"), 0);
        EXPECT_EQ(readFile(path()), "antigo");
    }
    EXPECT_EQ(readFile(path()), "antigo");
    EXPECT_EQ(namesIn(tempDir.path()), before) << "no temporary file left";

    ExcelFile file;
    ASSERT_EQ(file.CreateFile(path()), 0);
    // CreateFile alone must not empty or replace the old file; the change comes with CloseFile.
    EXPECT_EQ(readFile(path()), "antigo");
    ASSERT_EQ(file.CloseFile(), 0);
    EXPECT_EQ(readFile(path()), fixedBeginning() + kEofRecord);
    EXPECT_EQ(namesIn(tempDir.path()), before);
}

TEST_F(ExcelFileTest, AFullDiskFailsTheFileAndLeavesTheOldOne) {
    writeFile(path(), "antigo");
    const FullDisk full;
    ExcelFile file;
    ASSERT_EQ(file.CreateFile(path()), 0); // the beginning is still in memory
    int result = 0;
    // Output is buffered, so the failure shows only once enough rows have piled up. Each row adds
    // 4 + 8 + 9 = 21 bytes, up to 420000 in all, and the loop stops at the first result that is
    // not 0.
    for (int row = 1; row <= 20000 && result == 0; ++row)
        result = file.WriteValue(2, 0, 0, 0, row, 1, "uma linha");
    EXPECT_EQ(result, 61);
    // The failure sticks: later calls and CloseFile repeat 61, so a caller that checks only
    // CloseFile still learns of it.
    EXPECT_EQ(file.SetHeader("depois"), 61);
    EXPECT_EQ(file.CloseFile(), 61);
    EXPECT_EQ(readFile(path()), "antigo");
}

TEST_F(ExcelFileTest, AFullDiskAtCloseFileIsReportedThere) {
    const FullDisk full;
    ExcelFile file;
    ASSERT_EQ(file.CreateFile(path()), 0);
    // The 394 bytes of an empty worksheet fit in the buffer, so CloseFile is the first call that
    // can notice the full disk.
    EXPECT_EQ(file.CloseFile(), 61);
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(ExcelFileTest, AWorksheetIsReadableAsAnyNewFileAndAReplacedOneKeepsItsPermissions) {
    // The mask is fixed so that the expected bits do not depend on the environment: 0666 without
    // 022 is 0644.
    const ScopedUmask mask(022);
    written([](ExcelFile&) {});
    EXPECT_EQ(permissionBits(path()), 0644);
    // 0640 differs from what the mask would give, so keeping it proves that the replaced file's
    // own permissions were carried over.
    setPermissionBits(path(), 0640);
    written([](ExcelFile&) {});
    EXPECT_EQ(permissionBits(path()), 0640);
}

} // namespace
