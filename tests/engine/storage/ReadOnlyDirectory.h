#pragma once
// A data directory the game cannot write, as a player's can be (a read-only
// mount, a locked-down profile). Root passes over permission bits, so while
// this lives the calling thread also sets aside the one capability that
// lets it write anywhere; it stays permitted and comes back at the end.
// Refuses() tells whether the directory really refuses a new file, so a
// test never passes on a directory that was writable after all.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace storagetest {

class ReadOnlyDirectory {
public:
    // `filesToo`: the files in it are read-only as well.
    ReadOnlyDirectory(std::filesystem::path dir, bool filesToo) : dir_(std::move(dir)) {
        namespace fs = std::filesystem;
        if (filesToo)
            for (const auto& entry : fs::directory_iterator(dir_)) {
                files_.push_back(entry.path());
                fs::permissions(entry.path(),
                                fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                fs::perm_options::remove);
            }
        fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        SetWriteOverride(false);
    }
    ~ReadOnlyDirectory() {
        namespace fs = std::filesystem;
        SetWriteOverride(true);
        std::error_code error;
        fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add, error);
        for (const auto& file : files_)
            fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, error);
    }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

    bool Refuses() const {
        const auto probe = dir_ / "probe";
        const bool made = std::ofstream(probe).is_open();
        std::error_code error;
        std::filesystem::remove(probe, error);
        return !made;
    }

private:
    // Capabilities are per thread: this thread only, and the store runs on it.
    static void SetWriteOverride(bool on) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (syscall(SYS_capget, &header, data) != 0) return;
        const unsigned bit = 1u << CAP_DAC_OVERRIDE;
        if (on)
            data[0].effective |= data[0].permitted & bit;
        else
            data[0].effective &= ~bit;
        syscall(SYS_capset, &header, data);
    }

    std::filesystem::path dir_;
    std::vector<std::filesystem::path> files_;
};

} // namespace storagetest
