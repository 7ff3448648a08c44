// A programmer library built without the configurator's exports: the window must name the
// function it misses instead of calling into nothing.
extern "C" __attribute__((visibility("default"))) int ProgboxVersion() {
    return 0;
}
