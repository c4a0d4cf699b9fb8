#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What a compound file assembled byte by byte holds: a root and empty streams named "S1", "S2", ... below it,
// in one directory chain.
struct CCompoundFileShape {
    std::size_t entries = 1; // directory entries in use, the root's included
    unsigned sectorShift = 9; // 9: 512-byte sectors (version 3), 12: 4096-byte sectors (version 4)
    bool balanced = false; // the streams as a balanced tree of siblings, else each the right sibling of the one before
    bool loopingDirectory = false; // the directory chain's last sector leads back to its first
};

// The file from the format's own layout: the header with its allocation-table slots, the allocation-table
// sectors, then the directory sectors; no extension sectors, no mini stream.
std::vector<std::uint8_t> HandMadeCompoundFile(const CCompoundFileShape& shape);
