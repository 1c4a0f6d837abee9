#pragma once
// Set once a test finds a display: the program is about to draw through the
// GL driver, and ends without the leak check (see TestMain.cpp).
inline bool g_testFoundDisplay = false;
