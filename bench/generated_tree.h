#pragma once

class CFontTable;
class SCB;

// A statement tree of n statements of mixed depth and width: short texts in a dozen fonts (added to table),
// some on two lines or in two runs, operators between a quarter of the siblings, some complement bars and
// hidden expansions. The same n gives the same tree. The shape is drawn first; the statements are then made
// in the order in which reading a diagram file makes them, linked both ways, unmeasured. The caller owns the
// tree (CDiagram::DeleteChain frees it).
SCB* MakeGeneratedTree(int n, CFontTable& table);
// The same statements in the shape of a written outline: level by level every statement gets 2 to 6 children
// until there are n, so that the tree is some eight levels deep at 100,000 statements and no expansion is
// wider than six.
SCB* MakeOutlineTree(int n, CFontTable& table);
