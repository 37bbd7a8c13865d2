#pragma once

#include "platform/vb_error.h"

// An error the grid raises to its caller, carrying the number the VB runtime would give. Always thrown
// before the grid changes anything.
class GridError : public VbError {
public:
    using VbError::VbError;

    static GridError subscriptOutOfRange() { return {vb_errors::kSubscriptOutOfRange, "Subscript out of range"}; }
    static GridError overflow() { return {vb_errors::kOverflow, "Overflow"}; }
};
