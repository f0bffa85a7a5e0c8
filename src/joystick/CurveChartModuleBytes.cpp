// The chart module (joystick/chart/), built first, as bytes of the program:
// CurveChart loads it from memory when the first chart is shown.
#ifndef HALVANE_CURVE_CHART_MODULE
#error "HALVANE_CURVE_CHART_MODULE must name the built chart module"
#endif

__asm__(".section .rodata\n"
        ".balign 64\n"
        ".globl halvaneCurveChartModule\n"
        "halvaneCurveChartModule:\n"
        ".incbin \"" HALVANE_CURVE_CHART_MODULE "\"\n"
        ".globl halvaneCurveChartModuleEnd\n"
        "halvaneCurveChartModuleEnd:\n"
        ".byte 0\n"
        ".previous\n");
