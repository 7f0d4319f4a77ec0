# Copies the text file SOURCE to TARGET with Windows' line ends, CR LF, for
# the Windows zip: Notepad before Windows 10 shows a file with bare LF ends
# as one long line. Line ends that are CR LF already stay as they are.
file(READ "${SOURCE}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${TARGET}" "${text}")
