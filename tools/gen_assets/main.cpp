#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pelmora_gen_assets ASSET_DIR\n");
        return 2;
    }
    return 0;
}
