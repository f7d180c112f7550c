#pragma once
// Whether another app is installed on the device, asked of the platform's
// package manager. An answer it cannot give is "no".

#include <string>

class CheckAppInstalled {
public:
    CheckAppInstalled() = delete;
    static bool IsAppInstalled(const std::string& bundleID);
};
