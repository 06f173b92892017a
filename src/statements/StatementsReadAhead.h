#pragma once
// The statements of a structure file read on a thread of their own ahead of the file's load: the
// program reads the file named on its command line while it loads its textures, libraries and
// main window, and the open then takes the statements instead of reading them itself.
//
// The thread reads the file's bytes as a loading archive does (same limit, same refusals) and
// parses them flat, statement by statement, as the numbered load parses a file's own lines. It
// never shows a message, and whatever fails on it (a file that cannot be read, memory that runs
// out) only leaves nothing to take. The take is given only when it is certainly what the numbered
// load of the archive's bytes gives: the bytes are the same, the file is no macro file (there a
// comment line may be continued) and no statement is an include (which reads other files).
//
//     CStatementsReadAhead ahead(path);   // reading starts
//     ... other work ...
//     CArchive archive;
//     archive.OpenLoad(path, kMaxLayerFileBytes);
//     if (!ahead.TakeAsLoaded(archive, lines, context))
//         lines.Serialize(archive, context);

#include "platform/Archive.h"
#include "statements/KeywordLine.h"

#include <string>
#include <thread>
#include <vector>

class CKeywordLineList;
class CLoadContext;

class CStatementsReadAhead {
public:
    // Starts reading the file at path. A thread that cannot be started leaves nothing to take.
    explicit CStatementsReadAhead(std::string path);
    // Waits for the thread; what was not taken is freed.
    ~CStatementsReadAhead();
    CStatementsReadAhead(const CStatementsReadAhead&) = delete;
    CStatementsReadAhead& operator=(const CStatementsReadAhead&) = delete;

    const std::string& GetPath() const { return m_path; }
    // Waits for the thread, then appends the statements read to lines as the numbered load of the
    // archive's unread bytes at depth 0 gives them (numbered from the context's counter, source 0,
    // the load error cleared) when that is certain (see above); they are given once. False, with
    // lines and context untouched, otherwise: the archive is then to be loaded.
    bool TakeAsLoaded(const CArchive& archive, CKeywordLineList& lines, CLoadContext& context);

private:
    // The thread's work: never throws, never shows anything.
    void Read() noexcept;
    void Wait();

    std::string m_path;
    // The file's bytes, kept to be compared with the load's.
    CArchive m_archive;
    std::vector<CKeywordLine> m_lines;
    bool m_bRead = false;
    bool m_bHasInclude = false;
    // Started last, when everything it writes is there.
    std::thread m_worker;
};
