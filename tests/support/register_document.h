#pragma once

class qcDocument;

// The benchmarks' long sample: a header and a page-number footer with the date, then `pages` pages of
// `rowsPerPage` rows of a bordered five-column table (five cells of 18 characters, 90 characters a line), each
// page ended by a page break. Lengths in millimetres. A page of A4 holds 47 such rows with the real fonts: more
// would spill over onto a page of their own.
constexpr int kRegisterColumns = 5;
void buildRegisterDocument(qcDocument& doc, int pages, int rowsPerPage = 45);
