// The resources library holds only compiled-in data files; this unit gives it something to build.
namespace horalis_resources {
int anchor() {
    return 0;
}
} // namespace horalis_resources
