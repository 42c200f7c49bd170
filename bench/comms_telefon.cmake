lumo_bench(comms_telefon DEPENDS comms)
