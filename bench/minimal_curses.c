/* The yardstick of start_bench: the least a C program with ncursesw does
   to show a first frame (a box and a line of text), then it waits for a
   key. */
#include <curses.h>
#include <locale.h>

int main(void) {
    setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    box(stdscr, 0, 0);
    mvaddstr(12, 30, "minimal frame ready");
    refresh();
    getch();
    endwin();
    return 0;
}
