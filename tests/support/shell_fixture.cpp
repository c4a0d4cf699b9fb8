/*
 * Saves and loads compound files in the test's temporary folder, and builds the storages and
 * presentation streams of embedded objects byte by byte. The presentation builders share one head
 * and add a size and the picture's data after it.
 */
#include "support/shell_fixture.h"

#include "model/font_table.h"
#include "support/tree_check.h"

std::string ShellTest::WriteFile(const std::string& name, const std::vector<std::uint8_t>& contents, CStorage extra)
{
    // The storage was passed by value, so the caller's copy does not gain this stream.
    extra.SetStream("Contents", contents);
    const std::string path = Path(name);
    SaveCompoundFile(extra, path);
    return path;
}

std::vector<std::uint8_t> ShellTest::ContentsOf(const std::string& path) const
{
    const CStorage file = LoadCompoundFile(path);
    const std::vector<std::uint8_t>* contents = file.GetStream("Contents");
    // A missing stream and an empty one both come back as an empty vector.
    return contents ? *contents : std::vector<std::uint8_t> {};
}

std::vector<std::string> ShellTest::Messages() const
{
    std::vector<std::string> out;
    for (const auto& m : m_services.m_messages)
        out.push_back(m.caption + ": " + m.text);
    return out;
}

std::string ShellTest::DescribeTree(const SCB* root) const
{
    // The :: is needed because the member of the same name hides the free function.
    return ::DescribeTree(root, m_table);
}

CStorage SampleObjectStorage(const std::string& userType, const std::vector<std::uint8_t>& presentation)
{
    CStorage s;
    // Every byte differs (0xA0, 0xA1 and so on), so a swapped or shifted id shows up in a
    // comparison.
    for (std::size_t i = 0; i < s.m_clsid.size(); ++i)
        s.m_clsid[i] = static_cast<BYTE>(0xA0 + i);
    CBytes compObj;
    compObj.Dword(0xFFFE0001).Dword(0x00000A03).Dword(0xFFFFFFFF).Zeros(16);
    // The length includes the closing zero: a five-letter type name is stored as 6.
    compObj.Dword(static_cast<unsigned>(userType.size() + 1)).Text(userType).Byte(0);
    compObj.Dword(0).Dword(0).Dword(0x71B239F4);
    s.SetStream("\001CompObj", compObj.Get());
    s.SetStream("\002OlePres000", presentation);
    s.SetStream("CONTENTS", std::vector<std::uint8_t>(3000, 0x5A));
    CStorage inner;
    inner.m_clsid[0] = 0x42;
    inner.SetStream("Native", { 1, 2, 3 });
    s.SetStorage("Inner", inner);
    return s;
}

namespace {

CBytes PresentationHead(unsigned format)
{
    CBytes b;
    b.Dword(0xFFFFFFFF).Dword(format).Dword(4); // a standard format, no target device
    b.Dword(1).Dword(0xFFFFFFFF).Dword(0).Dword(0).Dword(2000).Dword(2000);
    return b;
}

} // namespace

std::vector<std::uint8_t> DibPresentation(unsigned declaredSize)
{
    CBytes dib;
    // Two pixels of three bytes make 6, padded to 8 per row, so both rows take the 16 bytes
    // declared here; with the 40-byte header the bitmap is 56 bytes.
    dib.Dword(40).Dword(2).Dword(2).Word(1).Word(24).Dword(0).Dword(16).Dword(0).Dword(0).Dword(0).Dword(0);
    // Rows bottom-up, blue-green-red bytes, each padded to four bytes.
    dib.Byte(0xFF).Byte(0).Byte(0).Byte(0).Byte(0xFF).Byte(0).Zeros(2);
    dib.Byte(0).Byte(0).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Zeros(2);
    return DibPresentationOf(dib, declaredSize);
}

std::vector<std::uint8_t> DibPresentationOf(const std::vector<std::uint8_t>& dib, unsigned declaredSize)
{
    CBytes b = PresentationHead(8);
    // Zero means the real size. Any other value is written as it is, so a test can declare a size
    // that disagrees with the data.
    b.Dword(declaredSize ? declaredSize : static_cast<unsigned>(dib.size())).Add(dib);
    return b.Get();
}

std::vector<std::uint8_t> MetafilePresentation()
{
    CBytes b = PresentationHead(3);
    // The leading 18 counts the bytes after it: five words and two double words, 10 + 8.
    b.Dword(18).Word(1).Word(9).Word(0x300).Dword(9).Word(0).Dword(3).Word(0);
    return b.Get();
}
