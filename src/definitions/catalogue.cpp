/*
 * Finds the folders of test definitions, reads their .toml files and keeps the result as one
 * catalogue for the whole program. The_Catalogue loads when none is held, from the folders given
 * to Use_Definition_Folders or else from Definition_Folders, and later calls return the same
 * object. Load_Catalogue first settles which file stands for each file name, then reads those
 * files. One that fails adds a line to problems, and the rest still load.
 */
#include "definitions/catalogue.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "definitions/definition_reader.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Shipped_Place = "share/quillmark/tests";

std::optional<std::vector<std::string>> g_folders;  // set by the tests
std::unique_ptr<Test_Catalogue> g_catalogue;

// The folder of the running program.
std::optional<fs::path> Program_Folder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return self.parent_path();
}

// An absolute XDG_CONFIG_HOME wins. Unset, empty or relative, it gives way to HOME, which must be
// absolute too; with neither there is no user folder.
std::optional<fs::path> User_Folder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return fs::path(config) / "quillmark" / "tests";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return fs::path(home) / ".config" / "quillmark" / "tests";
    return std::nullopt;
}

bool Is_Folder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The whole text of a file, or the reason it cannot be read.
bool Read_Text(const fs::path& path, std::string& text, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = std::strerror(errno);
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        reason = "cannot be read";
        return false;
    }
    text = bytes.str();
    return true;
}

}  // namespace

const Test_Definition* Test_Catalogue::Find(std::string_view name, std::string_view edition) const {
    for (const Test_Definition& d : tests)
        if (d.name == name && d.edition == edition) return &d;
    return nullptr;
}

std::vector<std::string> Undefined_Tests(const Defined_Tests& tests,
                                         const Test_Catalogue& catalogue) {
    std::vector<std::string> names;
    for (const Defined_Test_Scores& t : tests)
        if (!catalogue.Find(t.test, t.edition)) names.push_back(t.test + " edition " + t.edition);
    return names;
}

std::vector<std::string> Definition_Folders() {
    std::vector<std::string> folders;
    if (const auto program = Program_Folder()) {
        // Beside the program first, then one level up, and only the first that exists counts. A
        // program in /usr/bin tries /usr/bin/share/quillmark/tests, then
        // /usr/share/quillmark/tests.
        for (const fs::path& shipped :
             {*program / Shipped_Place, program->parent_path() / Shipped_Place})
            if (Is_Folder(shipped)) {
                folders.push_back(shipped.string());
                break;
            }
    }
    // The user's folder goes last so that its files replace shipped ones of the same name.
    if (const auto user = User_Folder(); user && Is_Folder(*user))
        folders.push_back(user->string());
    return folders;
}

Test_Catalogue Load_Catalogue(const std::vector<std::string>& folders) {
    // By file name: the last folder's file of each name.
    std::vector<std::pair<std::string, fs::path>> files;
    for (const std::string& folder : folders) {
        std::error_code error;
        std::vector<fs::path> found;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const fs::path& path = it->path();
            if (path.extension() != ".toml" || !it->is_regular_file(error)) continue;
            found.push_back(path);
        }
        // A directory is listed in no fixed order; sorting makes the catalogue's order, and which
        // of two duplicate definitions is kept, the same on every run.
        std::sort(found.begin(), found.end());
        for (const fs::path& path : found) {
            const std::string name = path.filename().string();
            const auto same = std::find_if(files.begin(), files.end(),
                                           [&](const auto& f) { return f.first == name; });
            // A later folder's file takes over the earlier one's slot. With a.toml and b.toml
            // shipped and b.toml and c.toml the user's, the order is a, the user's b, c.
            if (same != files.end())
                same->second = path;
            else
                files.emplace_back(name, path);
        }
    }

    Test_Catalogue catalogue;
    for (const auto& [name, path] : files) {
        std::string text, problem;
        if (!Read_Text(path, text, problem)) {
            catalogue.problems.push_back(path.string() + ": cannot be read: " + problem);
            continue;
        }
        Test_Definition d;
        if (!Read_Definition(text, path.string(), d, problem)) {
            catalogue.problems.push_back(problem);
            continue;
        }
        // Files of different names can still define the same test and edition. The first one read
        // stays, and the later one is only reported.
        if (const Test_Definition* first = catalogue.Find(d.name, d.edition)) {
            catalogue.problems.push_back(path.string() + ":" + std::to_string(d.line) + ": " +
                                         d.name + " edition " + d.edition +
                                         " is defined already by " + first->file);
            continue;
        }
        catalogue.tests.push_back(std::move(d));
    }
    return catalogue;
}

const Test_Catalogue& The_Catalogue() {
    if (!g_catalogue)
        g_catalogue = std::make_unique<Test_Catalogue>(
            Load_Catalogue(g_folders ? *g_folders : Definition_Folders()));
    return *g_catalogue;
}

void Use_Definition_Folders(std::vector<std::string> folders) {
    g_folders = std::move(folders);
    // Frees the loaded catalogue, so references from The_Catalogue and pointers found through it
    // must not be used afterwards. The next call loads again.
    g_catalogue.reset();
}

}  // namespace qm
