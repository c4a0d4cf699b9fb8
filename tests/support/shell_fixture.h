#pragma once

#include "model/scb.h"
#include "platform/io/storage.h"
#include "support/byte_builder.h"
#include "support/model_fixture.h"

#include <QTemporaryDir>
#include <string>
#include <vector>

class CTezomaDoc;

// Documents in a temporary folder, with the model fixture's font table and recorded messages.
class ShellTest : public ModelTest {
protected:
    std::string Path(const std::string& name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }
    // Writes a compound file whose "Contents" is the given bytes, beside the given extra entries.
    std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& contents, CStorage extra = {});
    std::vector<std::uint8_t> ContentsOf(const std::string& path) const;
    // Every statement with its fields and its runs (fonts by what they are, not by slot), for comparing
    // trees read in different tables.
    std::string DescribeTree(const SCB* root) const;
    std::vector<std::string> Messages() const;

    QTemporaryDir m_dir;
};

// An object's storage as another program leaves it: a class id, the compound-object stream naming its type,
// a cached picture and native data, one level down as well.
CStorage SampleObjectStorage(const std::string& userType, const std::vector<std::uint8_t>& presentation);
// A presentation stream caching a 2 x 2 bitmap: red, white on top, blue, green below.
std::vector<std::uint8_t> DibPresentation(unsigned declaredSize = 0);
// A presentation stream caching the given device-independent bitmap (header, palette, pixels), with its
// size, or the size given.
std::vector<std::uint8_t> DibPresentationOf(const std::vector<std::uint8_t>& dib, unsigned declaredSize = 0);
// A presentation stream caching a metafile, which nothing here draws.
std::vector<std::uint8_t> MetafilePresentation();
