/* A controller model library (".CML"). One source; SFK_CML_MODEL picks the model's row of
 * the table below. The nine exports have C linkage and the names the configurator looks up.
 *
 * Outputs are numbered by signal head (red, yellow, green of head 1, then of head 2, ...);
 * an output's mask bit is its position in the controller's output word, which groups the
 * lamps by colour (all reds, then yellows, then greens) on the older boards. */
#include <stddef.h>
#include <stdint.h>

#ifndef SFK_CML_MODEL
#error "SFK_CML_MODEL must name the model (0..8)"
#endif

#define SFK_EXPORT __attribute__((visibility("default")))
#define SFK_MAYBE_UNUSED __attribute__((unused))

enum { CTL_PLAIN = 0, CTL_RED = 1, CTL_GREEN = 2 };
/* How the output order maps to mask bits. */
enum { LAYOUT_16, LAYOUT_24, LAYOUT_32, LAYOUT_LINEAR };
/* Which outputs carry lamp monitoring. */
enum {
    MONITOR_FULL, /* reds red control, greens green control, spare outputs both */
    MONITOR_RED,  /* reds only */
    MONITOR_NONE  /* no monitoring */
};

struct model {
    unsigned id;
    const char* description; /* UTF-8 here; handed out in code page 1251 */
    int revision;
    int outputs;
    int inputs;
    int layout;
    int monitoring;
};

static const struct model models[] = {
    {0, "СФК-3.1 (М)", 3, 16, 1, LAYOUT_16, MONITOR_FULL},
    {1, "СФК-3.3 (М)", 3, 24, 2, LAYOUT_24, MONITOR_FULL},
    {2, "СФК-3.2 (М)", 3, 32, 2, LAYOUT_32, MONITOR_FULL},
    {3, "СФК-1М доработанный (16 вых.)", 1, 16, 1, LAYOUT_16, MONITOR_NONE},
    {4, "СФК-1М доработанный, 2 ТВП (16 вых.)", 2, 16, 2, LAYOUT_16, MONITOR_RED},
    {5, "СФК-3.3С (32 вых.)", 4, 32, 2, LAYOUT_LINEAR, MONITOR_FULL},
    {6, "СФК-3.2Н (32 вых.)", 5, 32, 2, LAYOUT_LINEAR, MONITOR_FULL},
    {7, "СФК-3.3Н (24 вых.)", 5, 24, 2, LAYOUT_24, MONITOR_FULL},
    {8, "СФК-4.1", 1, 32, 2, LAYOUT_32, MONITOR_FULL},
};

/* Output index for each bit of the output word (the boards' colour-grouped order). */
static const uint8_t bitToOutput16[16] = {0x00, 0x03, 0x06, 0x09, 0x0C, 0x0E, 0x01, 0x04,
                                          0x07, 0x0A, 0x02, 0x05, 0x08, 0x0B, 0x0D, 0x0F};
static const uint8_t bitToOutput24[24] = {0x00, 0x03, 0x06, 0x09, 0x0C, 0x0F, 0x12, 0x15,
                                          0x01, 0x04, 0x07, 0x0A, 0x0D, 0x10, 0x13, 0x16,
                                          0x02, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x17};
static const uint8_t bitToOutput32[32] = {
    0x00, 0x03, 0x06, 0x09, 0x0C, 0x0F, 0x12, 0x15, 0x18, 0x1B, 0x01, 0x04, 0x07, 0x0A, 0x0D, 0x10,
    0x13, 0x16, 0x19, 0x1C, 0x02, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x17, 0x1A, 0x1D, 0x1E, 0x1F};

static const struct model* self(void) {
    for (size_t i = 0; i < sizeof models / sizeof models[0]; ++i)
        if (models[i].id == SFK_CML_MODEL)
            return &models[i];
    return &models[0];
}

static int validIndex(int32_t index) {
    return index >= 0 && index < self()->outputs;
}

SFK_MAYBE_UNUSED static uint32_t maskOf(int32_t index) {
    const uint8_t* table = NULL;
    int count = 0;
    switch (self()->layout) {
    case LAYOUT_16:
        table = bitToOutput16;
        count = 16;
        break;
    case LAYOUT_24:
        table = bitToOutput24;
        count = 24;
        break;
    case LAYOUT_32:
        table = bitToOutput32;
        count = 32;
        break;
    default:
        return 1u << index;
    }
    for (int bit = 0; bit < count; ++bit)
        if (table[bit] == index)
            return 1u << bit;
    return 0;
}

/* The lamp an output drives: 0 red, 1 yellow, 2 green, 3 a spare output. The 16-output
 * boards end with two pedestrian heads (red, green). */
static int roleOf(int32_t index) {
    if (self()->outputs == 16 && index >= 12)
        return (index % 2 == 0) ? 0 : 2;
    if (index >= 30)
        return 3;
    return index % 3;
}

SFK_MAYBE_UNUSED static uint32_t ctlOf(int32_t index) {
    int role = roleOf(index);
    switch (self()->monitoring) {
    case MONITOR_NONE:
        return CTL_PLAIN;
    case MONITOR_RED:
        return role == 0 ? CTL_RED : CTL_PLAIN;
    default:
        if (role == 0)
            return CTL_RED;
        if (role == 2)
            return CTL_GREEN;
        return role == 3 ? (CTL_RED | CTL_GREEN) : CTL_PLAIN;
    }
}

/* UTF-8 (ASCII and Cyrillic) to code page 1251. */
static void toCp1251(const char* utf8, char* out, size_t size) {
    const unsigned char* s = (const unsigned char*)utf8;
    size_t n = 0;
    while (*s && n + 1 < size) {
        unsigned c = *s++;
        if (c >= 0xC0 && (*s & 0xC0) == 0x80) {
            unsigned cp = ((c & 0x1F) << 6) | (*s++ & 0x3F);
            if (cp >= 0x410 && cp <= 0x44F)
                c = cp - 0x410 + 0xC0;
            else if (cp == 0x401)
                c = 0xA8;
            else if (cp == 0x451)
                c = 0xB8;
            else
                c = '?';
        }
        out[n++] = (char)c;
    }
    out[n] = 0;
}

SFK_EXPORT int IsCML(void) {
    return 1;
}

SFK_EXPORT const char* GetDescriptionA(void) {
    static char text[96];
    if (!text[0])
        toCp1251(self()->description, text, sizeof text);
    return text;
}

SFK_EXPORT uint32_t GetID(void) {
    return self()->id;
}

SFK_EXPORT int32_t GetRevision(void) {
    return self()->revision;
}

SFK_EXPORT int32_t GetOutputCount(void) {
    return self()->outputs;
}

SFK_EXPORT int32_t GetOutputDescriptionA(int32_t index, const char** text) {
    static char names[32][4];
    if (!validIndex(index) || !text)
        return 1;
    int number = (int)index + 1;
    char* name = names[index];
    if (number >= 10)
        *name++ = (char)('0' + number / 10);
    *name++ = (char)('0' + number % 10);
    *name = 0;
    *text = names[index];
    return 0;
}

#ifndef SFK_CML_WITHOUT_MASK
SFK_EXPORT int32_t GetOutputMask(int32_t index, uint32_t* mask) {
    if (!validIndex(index) || !mask)
        return 1;
    *mask = maskOf(index);
    return 0;
}
#endif

SFK_EXPORT int32_t GetOutputCtlOptions(int32_t index, uint32_t* options) {
#ifdef SFK_CML_FAILING_STATUS
    (void)index;
    (void)options;
    return 5;
#else
    if (!validIndex(index) || !options)
        return 1;
    *options = ctlOf(index);
    return 0;
#endif
}

SFK_EXPORT int32_t GetInputCount(void) {
    return self()->inputs;
}
