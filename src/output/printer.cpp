/*
 * Builds the byte stream of a print job and drives the lp process that takes it. Put gathers bytes
 * into lines, Print_Line converts and cuts them, Print_Piece adds margin, line end and page
 * breaks, and Finish flushes the rest. Print_Job then starts lp with one pipe to its input and one
 * from its output, and the caller repeats Step until it returns true. Each way a job can end
 * passes through End_With, which closes the pipes, stores the result and copies it to g_last,
 * where it outlives the job.
 */
#include "output/printer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "output/conversion.h"
#include "storage/files.h"
#include "text/cp437.h"

extern char** environ;

namespace qm {

namespace {

constexpr char Form_Feed_Byte = '\f';

// Length in characters: UTF-8 sequences count once when the text is valid
// UTF-8, otherwise every byte counts.
bool Valid_Utf8(std::string_view s) {
    for (size_t i = 0; i < s.size();)
        if (!Utf8_Decode(s, i)) return false;
    return true;
}

// The byte offset where the first `count` characters end.
size_t Prefix_Bytes(std::string_view s, size_t count, bool utf8) {
    if (!utf8) return std::min(count, s.size());
    size_t i = 0;
    // Continuation bytes (10xxxxxx) go with the byte before them, so no character is split: "aéb"
    // with count 2 gives 3, one byte for "a" and two for "é".
    for (size_t chars = 0; i < s.size() && chars < count; ++chars) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

// Until a first job ends this is a default result: not printed, with no reason.
Print_Result g_last;

// Keeps SIGPIPE from ending the program while it writes to `lp`: a write
// to a client that has gone fails with EPIPE instead.
class Sigpipe_Ignored {
  public:
    Sigpipe_Ignored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &saved_);
    }
    ~Sigpipe_Ignored() { ::sigaction(SIGPIPE, &saved_, nullptr); }
    Sigpipe_Ignored(const Sigpipe_Ignored&) = delete;
    Sigpipe_Ignored& operator=(const Sigpipe_Ignored&) = delete;

  private:
    struct sigaction saved_ {};
};

// Setting fd to -1 makes a second call harmless and is how Step and Finish know that a pipe is
// done with.
void Close_Fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The last line of lp's words that says something, without its "lp: ".
std::string Reason_From(std::string_view said) {
    // Each line with words replaces the one before, so blank lines at the end do not count: "lp:
    // no such printer\r\n\n" gives "no such printer".
    std::string last;
    size_t start = 0;
    while (start < said.size()) {
        size_t end = said.find('\n', start);
        if (end == std::string_view::npos) end = said.size();
        std::string_view line = said.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (!line.empty()) last = std::string(line);
        start = end + 1;
    }
    if (last.starts_with("lp: ")) last.erase(0, 4);
    return last;
}

// "request id is quillmark-12 (1 file(s))" gives "quillmark-12". Other wording gives an empty id,
// and Finish still counts the job as printed.
std::string Request_From(std::string_view said) {
    constexpr std::string_view Lead = "request id is ";
    const size_t at = said.find(Lead);
    if (at == std::string_view::npos) return {};
    const size_t start = at + Lead.size();
    size_t end = start;
    while (end < said.size() && said[end] != ' ' && said[end] != '\n') ++end;
    return std::string(said.substr(start, end - start));
}

Print_Result Fault(std::string reason) {
    Print_Result r;
    r.reason = std::move(reason);
    return r;
}

// True when a print service answers where lp looks for it: CUPS_SERVER's
// socket, or the system's socket or port 631 on this machine.  A server
// named by host is taken to be there.
bool Print_Service_Reachable() {
    const auto unix_socket = [](const char* path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        // The zeroed address and the copy limit one short of its size keep sun_path terminated,
        // even when a longer path is cut.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
        const bool ok =
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    };
    if (const char* server = std::getenv("CUPS_SERVER"); server && *server)
        return server[0] != '/' || unix_socket(server);
    if (unix_socket("/run/cups/cups.sock") || unix_socket("/var/run/cups/cups.sock")) return true;
    // Non-blocking, so that connect returns at once and the poll below can limit the wait to 200
    // ms.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(631);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // A refused connection also wakes poll, so SO_ERROR has to tell whether the connect succeeded.
    if (!ok && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        ok = ::poll(&p, 1, 200) == 1 &&
             ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    ::close(fd);
    return ok;
}

}  // namespace

void Printer_Output::Put(std::string_view bytes) {
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t lf = bytes.find('\n', start);
        if (lf == std::string_view::npos) {
            pending_.append(bytes.substr(start));
            return;
        }
        // The CR is looked for in pending_, not in bytes, because it may have come with an earlier
        // call: Put("ab\r") and then Put("\ncd") prints "ab" and keeps "cd".
        pending_.append(bytes.substr(start, lf - start));
        if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
        Print_Line(pending_);
        pending_.clear();
        start = lf + 1;
    }
}

void Printer_Output::Form_Feed() {
    bytes_ += Form_Feed_Byte;
}

void Printer_Output::Print_Line(std::string_view line) {
    // Declared outside the if because line becomes a view into it and is used to the end of the
    // method.
    std::string converted;
    if (form_ == Line_Form::Report_Text) {
        converted = Convert_Report_Text(line, Report_Form::Ascii);
        line = converted;
    }
    if (layout_.width <= 0) {
        Print_Piece(line);
        return;
    }
    const bool utf8 = Valid_Utf8(line);
    // The test comes last so that an empty line still prints one piece. With width 4, "abcdefghij"
    // becomes "abcd", "efgh" and "ij"; the width is above 0 here, so each round takes at least one
    // character.
    do {
        const size_t cut = Prefix_Bytes(line, static_cast<size_t>(layout_.width), utf8);
        Print_Piece(line.substr(0, cut));
        line.remove_prefix(cut);
    } while (!line.empty());
}

void Printer_Output::Print_Piece(std::string_view piece) {
    bytes_.append(static_cast<size_t>(std::max(layout_.margin, 0)), ' ');
    bytes_.append(piece);
    bytes_ += "\r\n";
    ++lines_;
    // Pieces are counted, not source lines: a line that wraps into three takes three lines of the
    // page.
    if (layout_.page_lines > 0 && lines_ % layout_.page_lines == 0) bytes_ += Form_Feed_Byte;
}

const std::string& Printer_Output::Finish() {
    // A second call must not add another form feed, so it returns the same bytes.
    if (finished_) return bytes_;
    finished_ = true;
    if (!pending_.empty()) {
        if (pending_.back() == '\r') pending_.pop_back();
        Print_Line(pending_);
        pending_.clear();
    }
    // With 3 lines a page, 7 printed lines have feeds after 3 and 6 and get the last one here; 6
    // lines, or none, get nothing more.
    if (layout_.page_lines > 0 && lines_ % layout_.page_lines != 0) bytes_ += Form_Feed_Byte;
    return bytes_;
}

// The lines are views into content, so its bytes must outlive them. "a\r\n\nb" gives "a", "" and
// "b"; an LF at the very end adds no empty line.
std::vector<std::string_view> Text_File_Lines(std::string_view content) {
    if (const size_t eof = content.find('\x1a'); eof != std::string_view::npos)
        content = content.substr(0, eof);
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t lf = content.find('\n', start);
        const bool ended = lf != std::string_view::npos;
        if (!ended) lf = content.size();
        std::string_view line = content.substr(start, lf - start);
        // A CR is dropped as half of a CR LF pair; on a last line without LF it stays.
        if (ended && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = lf + 1;
    }
    return lines;
}

Print_Job_Type Pdf_Job_Type(std::string_view title) {
    return {title.empty() ? std::string("Quillmark") : std::string(title), "application/pdf"};
}

std::string Not_Text_Reason(std::string_view content) {
    if (content.starts_with("PK\x03\x04"))
        return "the file is a ZIP package (a DOCX or ODT document?), not text";
    if (content.starts_with("%PDF-")) return "the file is a PDF document, not text";
    // A text file holds no NUL and few other control bytes (tabs, line
    // ends, form feeds and the end-of-file mark are text).
    size_t control = 0;
    for (const char c : content.substr(0, 64 * 1024)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) return "the file holds binary data, not text";
        if (byte < 32 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' &&
            byte != 26)
            ++control;
    }
    // More than one control byte in 20 means binary: of 1000 bytes, 50 pass and 51 do not. Empty
    // content passes.
    if (control * 20 > std::min<size_t>(content.size(), 64 * 1024))
        return "the file holds binary data, not text";
    return {};
}

std::vector<std::string> Print_Command(std::string_view destination, const Print_Job_Type& type) {
    std::vector<std::string> args{"lp"};
    if (!destination.empty()) {
        args.emplace_back("-d");
        args.emplace_back(destination);
    }
    // Each entry reaches lp as one argument, so a title with spaces needs no quoting.
    for (const std::string& a :
         {std::string("-t"), type.title, std::string("-o"), "document-format=" + type.format,
          std::string("-")})
        args.push_back(a);
    return args;
}

Print_Job::Print_Job(std::string job, std::string_view destination, const Print_Job_Type& type)
    : job_(std::move(job)) {
    int in[2], out[2];
    // Close-on-exec keeps these descriptors out of lp, apart from the copies made for 0, 1 and 2.
    // If lp inherited the write end of its own input, it would never see the end of the job.
    if (::pipe2(in, O_CLOEXEC) != 0) {
        End_With(Fault(Error_Reason(errno)));
        return;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        // Saved first, since the closes may change errno.
        const int code = errno;
        ::close(in[0]);
        ::close(in[1]);
        End_With(Fault(Error_Reason(code)));
        return;
    }
    job_in_ = in[1];
    said_out_ = out[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // Errors share the pipe with normal output, so said_ holds both the request id and the
    // complaints.
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    const std::vector<std::string> args = Print_Command(destination, type);
    std::vector<char*> argv;
    // argv points into the strings of args, which must stay unchanged until the spawn is over.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int spawned = ::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    // After the spawn the parent gives up lp's two ends as well; holding the write end of the
    // output pipe would keep Step from ever reading its end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (spawned != 0) {
        // A failed spawn leaves the id unspecified, and Cancel would signal a positive one.
        pid_ = -1;
        End_With(Fault("the print client lp cannot be started: " + Error_Reason(spawned)));
        return;
    }
    // Neither end may hold the program: the screen waits, not the pipes.
    for (int fd : {job_in_, said_out_}) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // With nothing to write, closing at once gives lp its end of input.
    if (job_.empty()) Close_Fd(job_in_);
}

Print_Job::~Print_Job() {
    if (!ended_) Cancel("the job was cancelled");
}

bool Print_Job::Step(int wait_ms) {
    if (ended_) return true;
    pollfd fds[2];
    // Stays 0 once both pipes are closed; poll is then skipped, and the short sleep at the end
    // keeps a waiting caller from spinning.
    nfds_t n = 0;
    if (job_in_ >= 0) fds[n++] = {job_in_, POLLOUT, 0};
    if (said_out_ >= 0) fds[n++] = {said_out_, POLLIN, 0};
    if (n > 0 && ::poll(fds, n, std::max(wait_ms, 0)) < 0 && errno != EINTR) return false;
    if (job_in_ >= 0) {
        Sigpipe_Ignored quiet;
        // One write a call, which may take part of the job: if 65536 of 100000 bytes go, the next
        // Step offers the remaining 34464. A full pipe gives EAGAIN and is tried again then.
        const ssize_t w = ::write(job_in_, job_.data() + written_, job_.size() - written_);
        if (w > 0) written_ += static_cast<size_t>(w);
        // Kept rather than reported here, because lp's exit status and words, known later, explain
        // more.
        if (w < 0 && errno != EAGAIN && errno != EINTR) write_error_ = errno;
        // Closing the pipe is what tells lp that the job is complete.
        if (written_ == job_.size() || write_error_ != 0) Close_Fd(job_in_);
    }
    char buffer[4096];
    while (said_out_ >= 0) {
        const ssize_t r = ::read(said_out_, buffer, sizeof buffer);
        if (r > 0) {
            // Past 64 KiB the words are dropped but still read, so that lp cannot block on a full
            // pipe.
            if (said_.size() < 64 * 1024) said_.append(buffer, static_cast<size_t>(r));
            continue;
        }
        if (r == 0) Close_Fd(said_out_);  // lp has closed its end
        else if (errno == EINTR) continue;
        break;
    }
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        // Once reaped, the id may go to another process, so it is forgotten before anything else
        // can use it.
        pid_ = -1;
        Finish(status);
    } else if (done < 0 && errno != EINTR) {
        pid_ = -1;
        End_With(Fault(Error_Reason(errno)));
    } else if (n == 0 && wait_ms > 0) {
        // Both pipes are done with and lp has not ended yet.
        ::usleep(static_cast<useconds_t>(std::min(wait_ms, 20)) * 1000);
    }
    return ended_;
}

void Print_Job::Finish(int status) {
    // What lp wrote last, now that it has ended.
    if (said_out_ >= 0) {
        char buffer[4096];
        // The pipe is non-blocking, so this ends even if some other process still holds the write
        // end.
        for (ssize_t r; (r = ::read(said_out_, buffer, sizeof buffer)) > 0;)
            if (said_.size() < 64 * 1024) said_.append(buffer, static_cast<size_t>(r));
    }
    const std::string words = Reason_From(said_);
    // lp's failure comes before write_error_, as a broken pipe is often just the result of lp
    // quitting early. Its own words win over the status: silent with status 1, it gives "lp ended
    // with status 1".
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string reason = !words.empty()        ? words
                             : WIFEXITED(status) ? "lp ended with status " +
                                                       std::to_string(WEXITSTATUS(status))
                                                 : "lp was stopped by signal " +
                                                       std::to_string(WTERMSIG(status));
        if (!Print_Service_Reachable())
            reason = "the print service (CUPS) is not running (lp: " + reason + ")";
        End_With(Fault(std::move(reason)));
        return;
    }
    // lp can report success although it did not take the whole job, and that must not count as
    // printed.
    if (write_error_ != 0) {
        End_With(Fault("the job could not be handed to lp: " + Error_Reason(write_error_)));
        return;
    }
    Print_Result r;
    r.printed = true;
    r.request = Request_From(said_);
    End_With(std::move(r));
}

void Print_Job::Cancel(std::string reason) {
    if (ended_) return;
    // The test matters: kill with -1 would signal every process the user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        pid_t done = 0;
        // Up to 25 looks, 20 ms apart, give lp half a second to end by itself.
        for (int i = 0; i < 25 && (done = ::waitpid(pid_, &status, WNOHANG)) == 0; ++i)
            ::usleep(20 * 1000);
        // 0 means still running. SIGKILL cannot be ignored, so the blocking wait can follow; it
        // also reaps the process.
        if (done == 0) {
            ::kill(pid_, SIGKILL);
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
        }
        pid_ = -1;
    }
    End_With(Fault(std::move(reason)));
}

void Print_Job::End_With(Print_Result result) {
    Close_Fd(job_in_);
    Close_Fd(said_out_);
    ended_ = true;
    result_ = std::move(result);
    // Copied from result_, since result has been moved from.
    g_last = result_;
}

// The reference follows g_last and changes when another job ends; copy it to keep one job's
// result.
const Print_Result& Last_Print_Result() {
    return g_last;
}

}  // namespace qm
