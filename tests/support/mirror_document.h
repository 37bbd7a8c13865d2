#pragma once

class qcDocument;

// A timesheet mirror as the reports print it, for tests and benchmarks alike: a header and a page-number
// footer; per employee a title that keeps with its table, a heading row of six columns repeated at the top of
// the pages the table continues on, one row per day of a 31-day month, and a page break after the last day.
// Lengths in millimetres.
void buildMirrorDocument(qcDocument& doc, int employees);
