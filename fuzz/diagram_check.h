#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CTezomaDoc;

// What the fuzz targets do with a diagram, as the program does it.

// Opens a diagram file's bytes through the document's own open path (from a file in memory); null when the
// document refused them, after showing its message as it would to a user.
std::unique_ptr<CTezomaDoc> OpenDiagramBytes(const std::uint8_t* data, std::size_t size);
inline std::unique_ptr<CTezomaDoc> OpenDiagramBytes(const std::vector<std::uint8_t>& bytes)
{
    return OpenDiagramBytes(bytes.data(), bytes.size());
}

// Measures and lays out the diagram and places the caret as a new view does, then draws it with its header
// and footer into a recording context, as the window shows it and again in page mode with hidden expansions
// shown.
void ShowDiagram(CTezomaDoc& doc);

// Saves the document to memory and opens the saved file; aborts when it does not open, or when the reopened
// document, shown and saved in its turn, writes anything else: a file we write must open as we wrote it.
// Returns the reopened document.
std::unique_ptr<CTezomaDoc> CheckSavedFileReopens(CTezomaDoc& doc);
