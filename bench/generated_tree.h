#pragma once

class CFontTable;
class SCB;

// A statement tree of n statements of mixed depth and width: short texts in a dozen fonts (added to table),
// some on two lines or in two runs, operators between a quarter of the siblings, some complement bars and
// hidden expansions. The same n gives the same tree. The shape is drawn first; the statements are then made
// in the order in which reading a diagram file makes them, linked both ways, unmeasured. The caller owns the
// tree (CDiagram::DeleteChain frees it).
SCB* MakeGeneratedTree(int n, CFontTable& table);
