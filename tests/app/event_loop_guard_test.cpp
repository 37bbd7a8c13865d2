/*
 * Lets handlers run by Qt's event loop throw, and checks that the error ends as a message box
 * while the program goes on. Each test first registers the expected text with the fixture's host,
 * then causes the event, and finally checks that no expectation is pending. The text carries the
 * error's number and description, the receiving object, the event's type and the form or class
 * module it belongs to. The last test checks instead the processor state left behind by a handler
 * that painted.
 */
#include "app/event_loop_guard.h"
#include "grid/grid_error.h"
#include "platform/dao/dao_error.h"
#include "tests/support/ui_test.h"

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <stdexcept>

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#endif

namespace {

class EventLoopGuardTest : public UiTest {};

// Whether the upper halves of the vector registers are in use (the AVX bit of XINUSE); none where the processor
// cannot tell.
std::optional<bool> upperVectorStateInUse() {
#if defined(__x86_64__) && defined(__GNUC__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // The order matters: the CPUID leaf is read only with AVX present, and bit 2 of its EAX tells
    // whether XGETBV accepts index 1. Executing it unsupported would fault.
    if (!__builtin_cpu_supports("avx") || !__get_cpuid_count(0xD, 1, &eax, &ebx, &ecx, &edx) || !(eax & 4))
        return std::nullopt; // no AVX, or no XGETBV of the state in use
    unsigned low = 0, high = 0;
    // ECX = 1 selects the state in use. The statement has no input that changes, so volatile keeps
    // the compiler from reusing an earlier reading.
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & 4) != 0;
#else
    return std::nullopt;
#endif
}

struct EscapingError {
    const char* name;
    std::function<void()> raise;
    QString expectedText;
};

TEST_F(EventLoopGuardTest, AnErrorEscapingASlotIsShownAndTheProgramGoesOn) {
    // A plain std::exception has no number, so its box shows 0 with the text of what().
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
        // Both calls are queued for the same receiver and run in order, the throwing one first.
        // The flag is set only if the loop survives the error.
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
    // A button emits clicked while it handles the mouse release, hence MouseButtonRelease in the
    // expected procedure name.
    QObject::connect(button, &QPushButton::clicked, [] { throw VbError(91, "Object variable not set"); });
    form.show();

    host.expectMessage(
        "Error 91 (Object variable not set) in procedure cmdOK_MouseButtonRelease of Formulário FrmTeste");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(host.pendingExpectations().isEmpty());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(EventLoopGuardTest, AnEventThatPaintedLeavesTheVectorRegistersAsSseCodeNeedsThem) {
    std::optional<bool> inUseAfterPainting;
    QObject receiver;
    QTimer::singleShot(0, &receiver, [&] {
        QImage page(400, 300, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        // Read inside the handler, before control returns to the event loop, to learn whether
        // painting dirtied the registers at all.
        inUseAfterPainting = upperVectorStateInUse();
    });
    QCoreApplication::processEvents();
    if (!inUseAfterPainting || !*inUseAfterPainting)
        GTEST_SKIP() << "painting leaves nothing to clear on this processor";
    // The same reading after the event has been delivered must be false; an empty optional would
    // not compare equal to it.
    EXPECT_EQ(upperVectorStateInUse(), false) << "the next handler's SSE code would run slowed down";
}

} // namespace
