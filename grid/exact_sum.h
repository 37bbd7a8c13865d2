#pragma once

#include <vector>

// A running sum of doubles kept exactly, as a short list of non-overlapping partial sums (Shewchuk's
// method). Adding and later subtracting the same values leaves exactly 0, however many other values
// came in between, so a column total never drifts away from the sum of its cells.
class ExactSum {
public:
    void add(double value);
    void subtract(double value) { add(-value); }
    void reset();
    // The exact sum rounded once to the nearest double.
    double value() const;

private:
    std::vector<double> m_partials;
    double m_nonFinite = 0; // infinities and NaN cannot be kept exactly; they are summed apart
};
