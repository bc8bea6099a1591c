#include "output/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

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
    for (size_t chars = 0; i < s.size() && chars < count; ++chars) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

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

void Close_Fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The last line of lp's words that says something, without its "lp: ".
std::string Reason_From(std::string_view said) {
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

Print_Result Run_Lp(std::string_view job, std::string_view destination) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return Fault(Error_Reason(errno));
    if (::pipe2(out, O_CLOEXEC) != 0) {
        const int code = errno;
        ::close(in[0]);
        ::close(in[1]);
        return Fault(Error_Reason(code));
    }
    int job_in = in[1], said_out = out[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);

    const std::vector<std::string> args = Print_Command(destination);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (spawned != 0) {
        Close_Fd(job_in);
        Close_Fd(said_out);
        return Fault("the print client lp cannot be started: " + Error_Reason(spawned));
    }

    Sigpipe_Ignored quiet;
    int write_error = 0;
    size_t done = 0;
    while (done < job.size()) {
        const ssize_t n = ::write(job_in, job.data() + done, job.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            write_error = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<size_t>(n);
    }
    Close_Fd(job_in);

    std::string said;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(said_out, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (said.size() < 64 * 1024) said.append(buffer, static_cast<size_t>(n));
    }
    Close_Fd(said_out);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return Fault(Error_Reason(errno));
    }
    const std::string words = Reason_From(said);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (!words.empty()) return Fault(words);
        if (WIFEXITED(status))
            return Fault("lp ended with status " + std::to_string(WEXITSTATUS(status)));
        return Fault("lp was stopped by signal " + std::to_string(WTERMSIG(status)));
    }
    if (write_error != 0)
        return Fault("the job could not be handed to lp: " + Error_Reason(write_error));
    Print_Result r;
    r.printed = true;
    r.request = Request_From(said);
    return r;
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
    if (layout_.page_lines > 0 && lines_ % layout_.page_lines == 0) bytes_ += Form_Feed_Byte;
}

const std::string& Printer_Output::Finish() {
    if (finished_) return bytes_;
    finished_ = true;
    if (!pending_.empty()) {
        if (pending_.back() == '\r') pending_.pop_back();
        Print_Line(pending_);
        pending_.clear();
    }
    if (layout_.page_lines > 0 && lines_ % layout_.page_lines != 0) bytes_ += Form_Feed_Byte;
    return bytes_;
}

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
        if (ended && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = lf + 1;
    }
    return lines;
}

std::vector<std::string> Print_Command(std::string_view destination) {
    std::vector<std::string> args{"lp"};
    if (!destination.empty()) {
        args.emplace_back("-d");
        args.emplace_back(destination);
    }
    for (const char* a : {"-t", "Quillmark", "-o", "document-format=text/plain", "-"})
        args.emplace_back(a);
    return args;
}

Print_Result Send_To_Printer(std::string_view job, std::string_view destination) {
    g_last = Run_Lp(job, destination);
    return g_last;
}

const Print_Result& Last_Print_Result() {
    return g_last;
}

}  // namespace qm
