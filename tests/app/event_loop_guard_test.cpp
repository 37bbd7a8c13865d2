#include "app/event_loop_guard.h"
#include "grid/grid_error.h"
#include "platform/dao/dao_error.h"
#include "tests/support/ui_test.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace {

class EventLoopGuardTest : public UiTest {};

struct EscapingError {
    const char* name;
    std::function<void()> raise;
    QString expectedText;
};

TEST_F(EventLoopGuardTest, AnErrorEscapingASlotIsShownAndTheProgramGoesOn) {
    const std::vector<EscapingError> cases = {
        {"VbError", [] { throw VbError(5, "Invalid procedure call"); },
         "Error 5 (Invalid procedure call) in procedure Relogio_MetaCall of Módulo de classe Relogio"},
        {"DaoError", [] { throw dao::DaoError(3167, "Registro excluído."); },
         "Error 3167 (Registro excluído.) in procedure Relogio_MetaCall of Módulo de classe Relogio"},
        {"GridError", [] { throw GridError::overflow(); },
         "Error 6 (Overflow) in procedure Relogio_MetaCall of Módulo de classe Relogio"},
        {"std::exception", [] { throw std::runtime_error("falhou"); },
         "Error 0 (falhou) in procedure Relogio_MetaCall of Módulo de classe Relogio"},
    };
    QObject receiver;
    receiver.setObjectName("Relogio");
    for (const auto& escaping : cases) {
        SCOPED_TRACE(escaping.name);
        host.expectMessage(escaping.expectedText);
        bool laterEventRan = false;
        QTimer::singleShot(0, &receiver, escaping.raise);
        QTimer::singleShot(0, &receiver, [&] { laterEventRan = true; });
        QCoreApplication::processEvents();
        EXPECT_TRUE(laterEventRan);
        EXPECT_TRUE(host.pendingExpectations().isEmpty());
    }
}

TEST_F(EventLoopGuardTest, TheBoxNamesTheControlTheEventAndItsForm) {
    QDialog form;
    form.setObjectName("FrmTeste");
    auto* button = new QPushButton("OK", &form);
    button->setObjectName("cmdOK");
    QObject::connect(button, &QPushButton::clicked, [] { throw VbError(91, "Object variable not set"); });
    form.show();

    host.expectMessage(
        "Error 91 (Object variable not set) in procedure cmdOK_MouseButtonRelease of Formulário FrmTeste");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(host.pendingExpectations().isEmpty());
    EXPECT_TRUE(form.isVisible());
}

} // namespace
