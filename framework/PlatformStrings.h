#pragma once

// The window layer's own messages, as string resources.
constexpr unsigned AFX_IDP_FAILED_TO_LAUNCH_HELP = 61703;
constexpr unsigned AFX_IDP_PARSE_STRING_SIZE = 61716; // "%1": the most characters allowed
constexpr unsigned AFX_IDP_PARSE_UINT = 61719;

// The German text of one of the messages above (UTF-8), or null.
const char* PlatformString(unsigned id);
