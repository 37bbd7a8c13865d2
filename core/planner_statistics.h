#pragma once

#include <QString>

// SQLite's planner statistics (what ANALYZE keeps in sqlite_stat1 and sqlite_stat4, and older versions in
// sqlite_stat2 and sqlite_stat3) steer every statement run on the file that holds them. A restored copy's come from
// another machine, or from whoever made the archive, and doctored ones can make the main window's list take
// minutes; so they are dropped before the copy is installed, and SQLite plans from the program's indexes alone.
// Opens `path` with the connect string in use, never through a link at its name, rolling back what a journal beside
// it holds; raises the database's errors.
void dropPlannerStatistics(const QString& path);
