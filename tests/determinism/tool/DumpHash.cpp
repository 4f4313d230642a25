// Prints the golden hash of a state dump (the hash of its canonical form, see CanonicalDump.h),
// for tools/update_golden_hash.sh to store.
#include "determinism/CanonicalDump.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dump_hash <dump.json>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "dump_hash: cannot read " << argv[1] << "\n";
        return 1;
    }
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded()) {
        std::cerr << "dump_hash: " << argv[1] << " is not JSON\n";
        return 1;
    }
    std::cout << vyr::test::hashText(vyr::test::fnv1a64(vyr::test::canonicalDump(dump))) << "\n";
    return 0;
}
