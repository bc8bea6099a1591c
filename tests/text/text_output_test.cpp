/*
 * Checks the layout of numbers, characters and line ends, and what reaches a real file. The layout
 * cases write to memory and compare the bytes. The file cases write through a descriptor on a
 * temporary file, and the contents are read back by path once the output is closed. A substitute
 * write function plays the full disk; it is set for one test and must be reset after it.
 */
#include "text/text_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qm {
namespace {

TEST(Text_Output, FieldsAreRightAlignedAndWideValuesWrittenWhole) {
    struct Case {
        void (*write)(Text_Output&);
        const char* expected;
    };
    const Case cases[] = {
        {[](Text_Output& o) { o.Number(7, 2); }, " 7"},
        {[](Text_Output& o) { o.Number(12, 2); }, "12"},
        {[](Text_Output& o) { o.Number(12345, 3); }, "12345"},
        {[](Text_Output& o) { o.Number(-12); }, "-12"},
        {[](Text_Output& o) { o.Number(-3, 4); }, "  -3"},
        {[](Text_Output& o) { o.Number(0); }, "0"},
        {[](Text_Output& o) { o.Char('x'); }, "x"},
        {[](Text_Output& o) { o.Char('x', 3); }, "  x"},
        {[](Text_Output& o) {
             o.Text("abc~");
             o.End_Line();
         },
         "abc~\r\n"},
    };
    for (const Case& c : cases) {
        Memory_Output out;
        c.write(out);
        EXPECT_EQ(out.Bytes(), c.expected);
    }
}

// A disk that fills after a number of bytes, as write(2) behaves then: a
// short write, then ENOSPC.
size_t g_room = 0;
// With g_room at 100, a write of 1000 bytes stores 100 and returns 100; the next call returns -1.
ssize_t Filling_Write(int fd, const void* data, size_t size) {
    if (g_room == 0) {
        errno = ENOSPC;
        return -1;
    }
    const size_t n = std::min(size, g_room);
    g_room -= n;
    return ::write(fd, data, n);
}

class File_Output_Test : public ::testing::Test {
  protected:
    void SetUp() override {
        // A writable array, because mkstemp replaces the XXXXXX in place.
        char name[] = "/tmp/qm_output_XXXXXX";
        fd = ::mkstemp(name);
        ASSERT_GE(fd, 0);
        path = name;
    }
    void TearDown() override {
        Set_File_Write_Function(nullptr);
        ::unlink(path.c_str());
    }
    std::string Contents() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int fd = -1;
    std::string path;
};

TEST_F(File_Output_Test, WritesEveryPieceInOrder) {
    File_Output out(fd);
    for (int i = 0; i < 5000; ++i) {  // more than one buffer's worth
        out.Number(i, 5);
        out.End_Line();
    }
    out.Close();
    const std::string bytes = Contents();
    // Five columns plus CR and LF make 7 bytes a line, 35000 in all.
    ASSERT_EQ(bytes.size(), 5000u * 7);
    EXPECT_EQ(bytes.substr(0, 14), "    0\r\n    1\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 7), " 4999\r\n");
}

TEST_F(File_Output_Test, AFailedWriteThrowsWithTheSystemsReason) {
    Set_File_Write_Function(Filling_Write);
    g_room = 100;
    File_Output out(fd);
    try {
        // These 1000 bytes exceed the room of 100. Text may only fill the buffer, so the error can
        // surface as late as Close; both calls stand inside the try.
        for (int i = 0; i < 100; ++i) out.Text("0123456789");
        out.Close();
        FAIL() << "the full disk went unnoticed";
    } catch (const File_Error& e) {
        EXPECT_EQ(e.code, ENOSPC);
        EXPECT_EQ(std::string(e.what()), Error_Reason(ENOSPC));
    }
}

}  // namespace
}  // namespace qm
