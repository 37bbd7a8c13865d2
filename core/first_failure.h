#pragma once

#include "platform/reported_step.h"
#include "platform/vb_error.h"

#include <optional>

// Runs the steps of a procedure that goes on after a failing step, keeping the first failure, so the procedure
// reports once for the lot when it ends.
class FirstFailure {
public:
    template <class Step> void attempt(Step&& step) {
        runStep(std::forward<Step>(step), [this](const VbError& error) { record(error); });
    }
    // A failure a step reported without raising it, kept as a failed step's.
    void record(const VbError& error) {
        if (!m_failure) m_failure = error;
    }
    const std::optional<VbError>& failure() const { return m_failure; }

private:
    std::optional<VbError> m_failure;
};
