#pragma once

// A configuration as the controller uploads it, with two correction tables:
// marker lines, first values of other widths than five, and what comes
// before and between the tables (variables, a program) that the reader must
// pass over.
inline constexpr const char* kTwoTablesConfig = "; VEK configuration\n"
                                                "I100=1\n"
                                                "open prog 1\n"
                                                "X1\n"
                                                "close\n"
                                                "T:D2,1,3,3,-1000,-1000,2000,0\n"
                                                "[X]\n"
                                                "  10,20,30\n"
                                                " -5,6,7\n"
                                                "1234567,8,9\n"
                                                "[Y]\n"
                                                "1,2,3\n"
                                                "    4,  5,  6\n"
                                                "7,8,9\n"
                                                "\n"
                                                "T:D2,2,3,2,0,0,100,5\n"
                                                "[X]\n"
                                                "   1,2\n"
                                                "  3,4\n"
                                                "5,6\n"
                                                "[Y]\n"
                                                "-1,-2,-3\n"
                                                "-4,-5,-6\n";
