#pragma once

class CTezomaView;
class SCB;

// A statement selection in the view of first and its later siblings up to last, as a mouse selection over
// their texts makes it; one statement is selected whole, as a double click selects it.
void SelectStatementRun(CTezomaView& view, SCB* first, SCB* last);
