#pragma once

#include "platform/core/geometry.h"
#include "support/byte_builder.h"

#include <string>

// Pieces of the stored form assembled by hand from the format tables, for tests that compare what the
// program writes with them or feed them to its readers.

// The header and footer block of a new diagram: version 1, Tree, several subdiagrams per page, nothing
// hidden printed, no dividers, the ten items' defaults with empty texts (127 bytes).
CBytes DefaultHeaderBlock();
// A used-font table announcing stored base 0 only, in entries WORDs, then font 0's record (Arial, 10 pt).
CBytes UsedFontZeroAndItsRecord(unsigned entries = 100);
// The record of a new statement with no links: flags 0, geometry 0, alignment 0, operator alignment 1,
// square bracket, both operators as words, one line with one empty run of stored font 0 (extent (0, 56),
// ascent 45), and the footnote length 0 when footnote is set.
CBytes NewStatementRecord(bool footnote = true, unsigned hasNext = 0, unsigned hasChild = 0);
// The "Contents" of a new document: version 3, the default block, font 0, the new root and the extent.
CBytes NewDocumentContents(int cx = 1000, int cy = 1000);
// The first object in a stream (the class tag with schema 0 and the name) or a reference to that class, then
// the container item's record: tag 256, its number, the three framework values and the rectangle.
CBytes ItemRecord(
    bool first, unsigned number, CRect rect = { 0, 0, 200, 130 }, unsigned f1 = 0, unsigned f2 = 0, unsigned f3 = 0);
// An object run with an item after it, in stored font terms.
CBytes ObjectRun(const CBytes& item);
// A one-statement "Contents" whose only line holds the given runs (with no font in use), and the extent.
CBytes ContentsWithRuns(unsigned count, const CBytes& runs, int cx = 1000, int cy = 1000);
