#pragma once
// The Windows API as the files of this folder built only on Windows use it:
// without the min/max macros and the rarely used parts, and with the error codes
// older SDK headers (MinGW's) lack.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#ifndef ERROR_DIRECTORY_NOT_SUPPORTED
#define ERROR_DIRECTORY_NOT_SUPPORTED 336L
#endif
