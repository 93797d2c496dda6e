// Stands in for a project's main executable where a build is tried out: prints each argument it
// was given on a line of its own and, after "-data_path", whether that folder exists when taken
// from the program's own folder, as the engine takes it.

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ownFolder()
{
    char path[4096];
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (size <= 0)
        return ".";
    path[size] = '\0';
    std::string folder(path);
    return folder.substr(0, folder.rfind('/'));
}

bool isFolder(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

int main(int argc, char **argv)
{
    const char *data_path = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::printf("%s\n", argv[i]);
        if (std::strcmp(argv[i], "-data_path") == 0 && i + 1 < argc)
            data_path = argv[i + 1];
    }
    if (data_path) {
        const std::string folder = data_path[0] == '/' ? data_path : ownFolder() + '/' + data_path;
        std::printf("data path %s\n", isFolder(folder) ? "exists" : "missing");
    }
    return 0;
}
