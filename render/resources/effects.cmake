# particles, bloom, text
