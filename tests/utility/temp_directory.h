// Test helper: a temporary directory removed with everything in it, files
// with chosen sizes, times and modes, and the working directory moved into
// it for the duration of a test.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace qm::test {

class Temp_Directory {
  public:
    Temp_Directory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-util-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~Temp_Directory() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Temp_Directory(const Temp_Directory&) = delete;
    Temp_Directory& operator=(const Temp_Directory&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // A file holding the bytes.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string p = *this / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

  private:
    std::string path_;
};

// A local time as the file system stores it.
inline time_t Local_Time(int year, int month, int day, int hour, int minute) {
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return ::mktime(&t);
}

inline void Set_Time(const std::string& path, time_t time) {
    timespec times[2] = {{time, 0}, {time, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Moves the working directory for the life of the object.
class Working_Directory {
  public:
    explicit Working_Directory(const std::string& path) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~Working_Directory() {
        std::error_code ec;
        std::filesystem::current_path(saved_, ec);
    }
    Working_Directory(const Working_Directory&) = delete;
    Working_Directory& operator=(const Working_Directory&) = delete;

  private:
    std::filesystem::path saved_;
};

}  // namespace qm::test
