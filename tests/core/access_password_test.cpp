#include "tests/support/database_fixture.h"

#include "controls/text_box.h"
#include "core/access_password.h"
#include "core/app_state.h"
#include "core/database_rows.h"
#include "core/frmSenha.h"
#include "core/frmSenhaNova.h"
#include "platform/program_info.h"

#include <QLabel>
#include <QTest>

namespace {

class AccessPassword : public DatabaseTest {
protected:
    void store(const QVariant& cf1) {
        dao::Database database = openDatabase();
        database.Execute("DELETE FROM Config");
        database.Execute("INSERT INTO Config (cf1) VALUES (?)", {cf1});
    }
    QString stored() {
        dao::Database database = openDatabase();
        dao::Recordset config = database.OpenRecordset("Config");
        return access_password::stored(config);
    }
    // Sets the password through the password window, as the user does.
    void setPassword(const QString& text) {
        frmSenhaNova window;
        window.txtSenha1->setText(text);
        window.txtSenha2->setText(text);
        host.expectMessage("Senha configurada.");
        window.cmdOk_Click();
    }
    // The prompt is answered with each text in turn; every text but the last is expected to be refused.
    void answerPrompt(const QStringList& attempts) {
        host.onModal("frmSenha", [this, attempts](QDialog& dialog) {
            auto& prompt = static_cast<frmSenha&>(dialog);
            for (qsizetype i = 0; i < attempts.size(); ++i) {
                if (i + 1 < attempts.size()) host.expectMessage("Senha inválida; verifique.");
                prompt.txtSenha->setText(attempts[i]);
                prompt.cmdEntrar_Click();
            }
            return dialog.result();
        });
    }
};

TEST_F(AccessPassword, NoPasswordSetMeansNoPrompt) {
    EXPECT_TRUE(modHoralis::ValidaSenha(true));
    for (const QVariant& empty : {QVariant(QString("")), QVariant()}) {
        store(empty);
        EXPECT_TRUE(modHoralis::ValidaSenha(true));
    }
    EXPECT_TRUE(host.modalsShown().isEmpty());
    EXPECT_FALSE(host.ended());
}

TEST_F(AccessPassword, ASetPasswordIsAskedForAndAcceptedInAnyLetterCase) {
    setPassword("SeNha1");
    EXPECT_TRUE(access_password::isHashed(stored()));
    EXPECT_FALSE(stored().contains("SeNha1", Qt::CaseInsensitive));
    for (const QString& typed : {QString("SENHA1"), QString("senha1")}) {
        answerPrompt({"errada", typed});
        EXPECT_TRUE(modHoralis::ValidaSenha(true));
        EXPECT_TRUE(appState().SenhaOK);
    }
    EXPECT_EQ(host.transcript()[1].style, vb::vbInformation);
    EXPECT_FALSE(host.ended());
}

TEST_F(AccessPassword, QuittingThePromptEndsTheProgram) {
    setPassword("abc");
    host.onModal("frmSenha", [](QDialog& dialog) {
        static_cast<frmSenha&>(dialog).cmdSair_Click();
        return dialog.result();
    });
    EXPECT_FALSE(modHoralis::ValidaSenha(true));
    EXPECT_FALSE(appState().SenhaOK);
    EXPECT_TRUE(host.ended());
}

TEST_F(AccessPassword, EntrarWithAnEmptyBoxDoesNothing) {
    setPassword("abc");
    frmSenha prompt;
    prompt.cmdEntrar_Click();
    EXPECT_EQ(prompt.result(), 0);
    EXPECT_EQ(host.transcript().size(), 1u); // only the password window's own box
    EXPECT_EQ(prompt.lblVersao->text(), program_info::versionText());
}

TEST_F(AccessPassword, AClearPasswordOfAnOlderDatabaseIsAcceptedAndReplacedByItsHash) {
    // The second begins like a hash but, at 15 characters, can only be a password kept as typed.
    for (const QString& clear : {QString("Velha"), QString("pbkdf2-sha256$x")}) {
        SCOPED_TRACE(clear);
        store(clear);
        answerPrompt({clear.toUpper()});
        EXPECT_TRUE(modHoralis::ValidaSenha(true));
        EXPECT_TRUE(access_password::isHashed(stored()));
        EXPECT_TRUE(access_password::matches(stored(), clear.toLower()));
        EXPECT_FALSE(access_password::matches(stored(), "velho"));
    }
}

TEST_F(AccessPassword, AHashIsNeverTakenForAClearPassword) {
    const QString hash = access_password::hashed("abc");
    EXPECT_FALSE(access_password::matches(hash, hash));
    EXPECT_LE(hash.size(), 255);
    EXPECT_GT(hash.size(), 15);
}

// What a typed password can match: none set, a hash as the program makes it, or a password kept as typed, of any
// length. A hash gone wrong or a form of another hash would lock everybody out.
TEST_F(AccessPassword, OnlyAStoredFormATypedPasswordCanMatchIsCheckable) {
    const QString hash = access_password::hashed(QStringLiteral("segredo"));
    const QString salt = QStringLiteral("c2FsdA==");
    const QString digest = QString::fromLatin1(QByteArray(32, 'h').toBase64());
    const struct {
        QString stored;
        bool checkable;
    } cases[] = {
        {QString(), true},
        {hash, true},
        {QStringLiteral("SENHA"), true},
        {QString(15, u'x'), true},
        {QString(16, u'x'), true},
        {QStringLiteral("Uma senha que outra ferramenta gravou como foi digitada"), true},
        {QStringLiteral("SHA256$") + salt + u'$' + digest, true}, // no form the program writes
        {QStringLiteral("sha256$$"), true},                       // a password kept as typed, whatever it begins with
        {QStringLiteral("sha256$") + salt + u'$' + digest, false},
        {QStringLiteral("pbkdf2-sha256$$$"), false},
        {QStringLiteral("pbkdf2-sha256$120000$") + salt + u'$' + digest, true},
        {QStringLiteral("pbkdf2-sha256$2147483647$") + salt + u'$' + digest, false},
        {QStringLiteral("pbkdf2-sha256$120000$") + salt + u'$' + QString::fromLatin1(QByteArray(33, 'h').toBase64()),
         false},
        {QStringLiteral("pbkdf2-sha256$120000$$") + digest, false},
        {hash + QStringLiteral("$mais"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(access_password::isCheckable(c.stored), c.checkable);
    }
    EXPECT_TRUE(access_password::matches(hash, QStringLiteral("SEGREDO")));
}

// A password kept as typed that begins like a hash is still a password the window took: the check of a database lets
// it pass and the prompt lets it in, by the one rule, and it is then replaced by its hash.
TEST_F(AccessPassword, AClearPasswordThatBeginsLikeAHashPassesTheCheckAndIsEntered) {
    for (const QString& clear :
         {QStringLiteral("sha256$abc"), QStringLiteral("sha256$$"), QStringLiteral("SHA256$Sal$Hash"),
          QStringLiteral("pbkdf2-sha256$"), QStringLiteral("pbkdf2-sha256$1"), QStringLiteral("sha256$c2FsdA==")}) {
        SCOPED_TRACE(clear);
        ASSERT_LE(clear.size(), access_password::kMaxLength);
        store(clear);
        {
            dao::Database database = openDatabase();
            EXPECT_EQ(firstUnfitRow(database), QString());
        }
        answerPrompt({clear.toLower()});
        EXPECT_TRUE(modHoralis::ValidaSenha(true));
        EXPECT_TRUE(access_password::isHashed(stored()));
        EXPECT_TRUE(access_password::matches(stored(), clear));
    }
    EXPECT_FALSE(host.ended());
}

// A password kept as typed is told from a hash by its form, not its length: one another tool stored, longer than the
// password window takes, passes the check of a database, is typed whole into the prompt and lets in whoever types it,
// in any letter case, and is then kept as a hash. A well-formed hash is still a hash: its own text does not let in.
TEST_F(AccessPassword, AClearPasswordOfAnyLengthIsTypedWholeAndLetsInAndAHashStaysAHash) {
    const QString hash = access_password::hashed(QStringLiteral("segredo"));
    const struct {
        QString stored;
        QString typed;
        QString refused; // typed first, and refused
    } cases[] = {
        {QStringLiteral("Dezesseis letra"), QStringLiteral("DEZESSEIS LETRA"), QStringLiteral("Dezesseis letr")},
        {QStringLiteral("Dezesseis letras"), QStringLiteral("dezesseis letras"), QStringLiteral("Dezesseis letra")},
        {QStringLiteral("Minha senha $ de 1998!"), QStringLiteral("MINHA SENHA $ DE 1998!"),
         QStringLiteral("Minha senha $ de 1998")},
        {QStringLiteral("Senha longa que outra ferramenta gravou"),
         QStringLiteral("senha longa que outra ferramenta gravou"), QStringLiteral("Senha longa")},
        {hash, QStringLiteral("Segredo"), hash},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store(c.stored);
        EXPECT_EQ(access_password::isHashed(c.stored), c.stored == hash);
        {
            dao::Database database = openDatabase();
            EXPECT_EQ(firstUnfitRow(database), QString());
        }
        host.onModal("frmSenha", [&](QDialog& dialog) {
            auto& prompt = static_cast<frmSenha&>(dialog);
            for (const QString& typed : {c.refused, c.typed}) {
                if (typed == c.refused) host.expectMessage("Senha inválida; verifique.");
                prompt.txtSenha->clear();
                QTest::keyClicks(prompt.txtSenha, typed);
                EXPECT_EQ(prompt.txtSenha->text(), typed);
                prompt.cmdEntrar_Click();
            }
            return dialog.result();
        });
        EXPECT_TRUE(modHoralis::ValidaSenha(true));
        EXPECT_TRUE(access_password::isHashed(stored()));
        EXPECT_TRUE(access_password::matches(stored(), c.typed));
    }
    EXPECT_FALSE(host.ended());
}

TEST_F(AccessPassword, ADatabaseThatCannotBeOpenedRefusesEntry) {
    setPassword("abc");
    appState().CaminhoBanco = pathInProgramFolder("falta.mdb");
    host.expectMessage("in procedure OpendDB");
    EXPECT_FALSE(modHoralis::ValidaSenha(false));
    EXPECT_FALSE(host.ended());
    host.expectMessage("in procedure OpendDB");
    EXPECT_FALSE(modHoralis::ValidaSenha(true));
    EXPECT_TRUE(host.ended());
}

TEST_F(AccessPassword, ThePasswordWindowSavesOnlyTwoEqualTexts) {
    frmSenhaNova window;
    EXPECT_EQ(window.txtSenha1->maxLength(), 15);
    window.txtSenha1->setText("Abc");
    window.txtSenha2->setText("abc");
    host.expectMessage("Senhas não conferem, verifique.");
    window.cmdOk_Click();
    EXPECT_EQ(window.result(), 0);
    EXPECT_EQ(stored(), "");

    setPassword("abc");
    setPassword("");
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(openDatabase().OpenRecordset("Config").RecordCount(), 1);
    EXPECT_TRUE(modHoralis::ValidaSenha(true));
    EXPECT_TRUE(host.modalsShown().isEmpty());
}

} // namespace
