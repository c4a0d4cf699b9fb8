/*
 * Collects a shell command's output through a pipe, and uses that to have a Python script print a
 * compound file's contents. A failed popen gives an empty string and the exit status is dropped,
 * so a failing script shows only in the text.
 */
#include "support/independent_reader.h"

#include <cstdio>

std::string RunCommand(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    std::size_t n;
    // Appended by length, so zero bytes in the output are kept.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

std::string OlefileListing(const std::string& path)
{
    const char* script = "import olefile,sys\n"
                         "o=olefile.OleFileIO(sys.argv[1])\n"
                         "print('root', o.root.clsid)\n"
                         "for e in sorted(o.listdir(streams=True, storages=True)):\n"
                         "  n='/'.join(e).encode('unicode_escape').decode()\n"
                         "  if o.get_type(e)==olefile.STGTY_STREAM:\n"
                         "    print('stream', n, o.openstream(e).read().hex())\n"
                         "  else:\n"
                         "    print('storage', n, o.getclsid(e))\n";
    // The quoted EOF stops the shell from expanding anything in the script, and 2>&1 is needed
    // because the pipe carries standard output alone.
    return RunCommand(std::string("/usr/bin/python3 - '") + path + "' 2>&1 <<'EOF'\n" + script + "EOF\n");
}
