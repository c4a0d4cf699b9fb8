#pragma once

class SCB;
class CARET;

// Positions in a statement's text counted as one run of characters: every character of every run (an object
// counts one) and one for each line break. Edits that join or split runs leave such a count where it was, so
// a position taken before an edit can be found again after it.

// The count before the caret's position in its statement; a position outside the text counts to its end.
int TextIndexOf(const CARET& caret);
// The caret at a count in s, brought inside the text (a count past the end gives the end). A count at the end
// of a run stays at the end of that run.
CARET CaretAtTextIndex(SCB* s, int index);
